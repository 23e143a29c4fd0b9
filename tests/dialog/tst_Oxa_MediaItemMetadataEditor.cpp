// The rename dialog of an inventory media item.

#include "ModalDriver.h"

#include "dialog/Oxa_MediaItemMetadataEditor.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using pelk::oxa::ui::dialog::Oxa_MediaItemMetadataEditor;

namespace {

// The widget Tab moves to from w.
QWidget* nextTabStop(QWidget* w)
{
    // Qt links the focus chain as a ring, so the walk ends when it is back at w. If no other
    // widget qualifies, w itself is returned.
    for (QWidget* next = w->nextInFocusChain(); next != w; next = next->nextInFocusChain()) {
        // StrongFocus and WheelFocus contain the TabFocus bit, so they match too. Visibility is
        // not looked at, which lets this work on a dialog that has not been shown.
        if (next->focusPolicy() & Qt::TabFocus)
            return next;
    }
    return w;
}

} // namespace

// Reaches the dialog's widgets by object name through findChild(), so renaming one in the form
// breaks these cases. A slot ending in _data fills the table from which Qt Test runs the slot of
// the same name once per row.
class tst_Oxa_MediaItemMetadataEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldBuildTheFormAsDesigned()
    {
        Oxa_MediaItemMetadataEditor editor(QStringLiteral("Rename CLIP1"));
        QCOMPARE(editor.objectName(), QStringLiteral("MediaItemMetadataEditor"));
        QCOMPARE(editor.windowTitle(), QStringLiteral("Rename CLIP1"));
        QCOMPARE(editor.size(), QSize(278, 166));
        auto* id = editor.findChild<QLineEdit*>("m_editID");
        auto* slug = editor.findChild<QLineEdit*>("m_editSlug");
        QVERIFY(id && slug);
        QCOMPARE(editor.findChild<QLabel*>("m_lblID")->text(), QStringLiteral("ID:"));
        QCOMPARE(editor.findChild<QLabel*>("m_lblSlug")->text(), QStringLiteral("Slug:"));
        QCOMPARE(editor.findChild<QLabel*>("label")->text(), QStringLiteral("(Leave blank for default slug.)"));
        auto* buttons = editor.findChild<QDialogButtonBox*>("buttonBox");
        QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(nextTabStop(id), slug);
        // The order of OK and Cancel inside a button box depends on the platform, so the check is
        // that focus lands on a child of the box, not on a particular button.
        QCOMPARE(nextTabStop(slug)->parentWidget(), buttons);
        QVERIFY(slug->isEnabled());
    }

    void shouldGiveBackTrimmedTexts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("slug");
        QTest::addColumn<bool>("slugEditable");
        QTest::addColumn<QString>("expectedId");
        QTest::addColumn<QString>("expectedSlug");
        QTest::newRow("padded") << "  CLIP1 \t" << " FIRE VO  " << true << "CLIP1" << "FIRE VO";
        QTest::newRow("spaces only: default slug") << "CLIP1" << "   " << true << "CLIP1" << "";
        // Locking the slug disables the field but must not affect reading: " LOWER THIRD " still
        // comes back as "LOWER THIRD".
        QTest::newRow("slug locked, still read") << "CLIP1" << " LOWER THIRD " << false << "CLIP1" << "LOWER THIRD";
    }

    void shouldGiveBackTrimmedTexts()
    {
        QFETCH(QString, id);
        QFETCH(QString, slug);
        QFETCH(bool, slugEditable);
        QFETCH(QString, expectedId);
        QFETCH(QString, expectedSlug);
        Oxa_MediaItemMetadataEditor editor(QStringLiteral("Rename"));
        editor.setID(id);
        editor.setSlug(slug);
        editor.supportRenameSlug(slugEditable);
        QCOMPARE(editor.findChild<QLineEdit*>("m_editSlug")->isEnabled(), slugEditable);
        QCOMPARE(editor.getID(), expectedId);
        QCOMPARE(editor.getSlug(), expectedSlug);
    }

    void shouldCloseWithTheButtonPressed_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << int(QDialogButtonBox::Ok) << int(QDialog::Accepted);
        QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << int(QDialog::Rejected);
    }

    void shouldCloseWithTheButtonPressed()
    {
        QFETCH(int, button);
        QFETCH(int, result);
        Oxa_MediaItemMetadataEditor editor(QStringLiteral("Rename"));
        editor.setID(QStringLiteral("CLIP1"));
        // Has to be set up before exec(), which does not return until the dialog is closed; the
        // typing and the click must come from inside its event loop.
        ModalDriver driver([button](QWidget* modal) {
            auto* box = modal->findChild<QDialogButtonBox*>("buttonBox");
            QTest::keyClicks(modal->findChild<QLineEdit*>("m_editSlug"), QStringLiteral("  TYPED "));
            box->button(QDialogButtonBox::StandardButton(button))->click();
        });
        QCOMPARE(editor.exec(), result);
        QVERIFY(driver.handled());
        // Checked for both rows: the typed "  TYPED " can be read, trimmed, after Cancel as well
        // as after OK, so callers must go by the result of exec().
        QCOMPARE(editor.getSlug(), QStringLiteral("TYPED"));
    }
};

QTEST_MAIN(tst_Oxa_MediaItemMetadataEditor)
#include "tst_Oxa_MediaItemMetadataEditor.moc"
