// An expander panel over a frame laid out in Designer: the form's vertical layout takes the header on
// top and keeps its margins; a frame laid out any other way is refused before anything changes.
#include "base/Oxa_ExpanderPanel.h"
#include "base/Oxa_ExpanderWidget.h"

#include "ui_DetailsForm.h"

#include <QApplication>

#include <cstdio>
#include <stdexcept>

using pelk::oxa::ui::base::Oxa_ExpanderPanel;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    Ui::DetailsForm ui;
    ui.setupUi(&window);

    Oxa_ExpanderPanel details(ui.detailsFrame, ui.detailsContent); // owns nothing but itself
    details.setLabel(QStringLiteral("Details"));
    window.show();
    details.setExpanded(true);
    window.layout()->activate();
    ui.detailsFrame->layout()->activate();
    const QRect header = details.header()->geometry();
    const QRect content = ui.detailsContent->geometry();
    std::printf("header %d..%d, content %d..%d\n", header.top(), header.bottom(), content.top(), content.bottom());
    const bool laidOut = ui.detailsFrame->layout()->indexOf(details.header()) == 0 && ui.detailsContent->isVisible()
                         && header.bottom() < content.top();

    bool refused = false;
    try {
        Oxa_ExpanderPanel grid(ui.gridFrame, ui.gridContent);
    } catch (const std::invalid_argument& e) {
        std::printf("refused: %s\n", e.what());
        refused = !ui.gridFrame->findChild<pelk::oxa::ui::base::Oxa_ExpanderWidget*>();
    }
    return laidOut && refused ? 0 : 1;
}
