#pragma once

#include <QDialog>

#include <memory>

namespace pelk::oxa::ui::base::options {
class Oxa_AbstractOptionsPanel;
}

// The preferences dialog, assembled from the pages the modules registered: a tree of page paths
// beside the page shown. OK and Apply store every page, announce the changes and save the options file;
// Restore Defaults puts the shown page's controls on their defaults.
class PreferencesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PreferencesDialog(QWidget* parent = nullptr);
    ~PreferencesDialog() override;

    QList<pelk::oxa::ui::base::options::Oxa_AbstractOptionsPanel*> pages() const;
    // Shows the page of that path ("Channel/Appearance"); false when there is none.
    bool selectPage(const QString& path);

    pelk::oxa::ui::base::options::Oxa_AbstractOptionsPanel* currentPage() const;
    void apply();
    void restoreDefaults();
    void accept() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
