#pragma once

#include "pelk_oxa_ui_infrastructure_export.h"

#include "dispatch/Oxa_FrameworkMetaTypes.h"

#include <QObject>

#include <memory>

namespace pelk::oxa::ui::channel {

/// The process's one listener to the framework's tally service. Tally events arrive on framework
/// threads; each is carried into the GUI thread and re-emitted there, in the order the framework
/// delivered them. The events of a burst travel behind one posted event, and a long burst is emitted
/// over several event-loop turns, so that a flood never holds the GUI thread for longer than a frame.
///
/// The first getInstance() must come from the GUI thread, before any other thread asks: the client
/// belongs to the thread that creates it, and that is where tallyStatusChanged is emitted.
class OXA_UI_EXPORT Oxa_TallyStateClient : public QObject
{
    Q_OBJECT

public:
    /// The single client, created (and registered with the framework) on the first call; never null.
    static Oxa_TallyStateClient* getInstance();

    /// Emits the tally events carried by its own posted event; other events go to QObject.
    bool event(QEvent* event) override;

Q_SIGNALS:
    /// Once per tally event the framework delivered, on the GUI thread.
    void tallyStatusChanged(const com::pelk::automation::news::framework::tally::TallyStateEvent& jpEvent);

private:
    Oxa_TallyStateClient();
    ~Oxa_TallyStateClient() override; // the client lives until the process ends

    class Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::channel
