#pragma once

#include "Station.h"

#include <memory>

// The station the workstation runs on: the platform's simulated station behind the host's Station.
// Its source is the host's one door to the simulation's controls (pelk/sim). The simulation is one per
// process, so at most one of these is started at a time; stopping it (or destroying it) winds the
// station's threads down. Demonstration content, fault injection and the benchmarks' counters are
// apart, in the classes below, so that the windows see only what a station offers them.
class SimulatedStation final : public Station
{
public:
    SimulatedStation();
    ~SimulatedStation() override;
    SimulatedStation(const SimulatedStation&) = delete;
    SimulatedStation& operator=(const SimulatedStation&) = delete;

    // station.ini in the user's configuration folder.
    static QString defaultStationSettingsFile();
    // station.sqlite in the user's data folder: the station's running orders, channel groups and media.
    static QString defaultStationFile();

    // What opening the station file came to.
    struct FileOpened
    {
        enum class Outcome
        {
            Loaded,   // the station as it was left
            Created,  // a new file: seed it (SimulatedStationDemo)
            Migrated, // an older file, brought up to date; its earlier form is kept as backup
            Replaced, // a damaged file, kept as setAside; a new one in its place: seed it
            Refused   // nothing was opened or changed; message says why
        };
        Outcome outcome = Outcome::Refused;
        QString file;
        QString message;
        QString setAside;
        QString backup;
        bool needsSeed() const { return outcome == Outcome::Created || outcome == Outcome::Replaced; }
        // What the operator is told: why the station did not start, what was set aside or migrated;
        // empty when there is nothing to tell.
        QString notice() const;
    };
    // Loads the station's records from the file (":memory:": a throwaway station that keeps nothing),
    // reached through the same refusals as the options file. From then on every change is written
    // through to it off the GUI thread, until stop().
    FileOpened openStationFile(const QString& path);
    // Raises the notice of a damaged or migrated file as an alert (from one of the station's threads).
    void announceStationFile(const FileOpened& opened);
    void setStationSettingsFile(const QString& path);
    // Sends the native log's readable lines to a file; false when the file cannot be opened.
    bool setLogFile(const QString& path);
    // Sends them to a file opened (and checked) by the caller; the log owns fd from then on.
    void setLogDescriptor(int fd);
    // Readable log lines go nowhere (benchmarks).
    void discardLog();

    // Life cycle, in the order main() calls it.
    void start();
    // The operator's greeting, raised from one of the station's own threads.
    void announce();
    // Playout of the first rundown's items on their channels, over and over: it reports its clocks to the
    // library's clock hub and moves the channels' tally and device statuses, from the station's threads.
    void startPlayout();
    void stopPlayout();
    void stop();
    bool isStarted() const;

    // Lets the station's threads finish what they started and the GUI thread take what they posted.
    void settle();

    QString name() const override;
    std::vector<com::pelk::automation::news::framework::playlist::IPlaylist> playlists() const override;
    com::pelk::automation::news::framework::playlist::IStory
    createStory(const com::pelk::automation::news::framework::playlist::IPlaylist& playlist, int position,
                const QString& slug = QString()) override;
    com::pelk::automation::news::framework::playlist::IItem
    createItem(const com::pelk::automation::news::framework::playlist::IStory& story, int position) override;
    void removeNode(const com::pelk::automation::news::framework::playlist::IPlaylistNode& node) override;
    void deletePlaylist(const com::pelk::automation::news::framework::playlist::IPlaylist& playlist) override;
    void beginChanges() override;
    void endChanges() override;
    std::vector<ChannelTileSpec> playoutChannels() const override;
    // The clocks at zero reach the hub's receivers on the hub's thread after what playout reported before.
    void followClockOf(const QString& channel) override;
    QString followedClock() const override;
    bool hasAdministratorPassword() const override;
    // Why the station settings file gives no password (not to be trusted, damaged); empty when one is
    // set or the file simply holds none.
    QString administratorPasswordProblem() const;
    QString setAdministratorPassword(const QString& password) override;
    QString stationSettingsFile() const override;
    QStringList journal() const override;
    bool isInventoryServiceAvailable() const override;
    void setInventoryServiceAvailable(bool available) override;
    void startInventoryChanges(int perSecond, int durationMs) override;

private:
    struct Impl;
    std::shared_ptr<Impl> d; // shared with playout's listener on the station's threads
};

// The demonstration content of a station: channel devices and groups, two rundowns and the media.
class SimulatedStationDemo
{
public:
    explicit SimulatedStationDemo(SimulatedStation& station) : m_station(station) {}

    // Everything below, and 400 media of a station's usual mix; with playlistSize, each running order is
    // then filled up to that many nodes (see fillRundowns).
    void populate(int playlistSize = 0);
    // Adds stories of five items each to every running order until it holds at least this many nodes
    // (stories and items); the items play on their studio's channels and name the demonstration's clips.
    void fillRundowns(int nodes);
    // The channel devices on two video servers and a graphics engine, their GPO names, and the channel
    // groups Studio A, Studio B and Studio Graphics.
    void populateChannels();
    // count more media of a station's usual mix.
    void populateInventory(int count);

    // Demonstration media: a clip protected on every device, an idle clip, another idle clip to rename,
    // a clip on air (active), and a clip whose thumbnail is no picture.
    static QString protectedMediaId();
    static QString clipMediaId();
    static QString renameableMediaId();
    static QString activeMediaId();
    static QString brokenThumbnailMediaId();

private:
    SimulatedStation& m_station;
};

// Faults a test or a demonstration makes the station commit.
class SimulatedStationFaults
{
public:
    explicit SimulatedStationFaults(SimulatedStation& station) : m_station(station) {}

    // The n-th channel group change from now on is refused by the station (1: the next).
    void failChannelGroupChange(int n);

private:
    // Names the station faulted; its simulation is the process's one, so the calls need no more of it.
    [[maybe_unused]] SimulatedStation& m_station;
};

// What benchmarks and tests count of the station's work.
class SimulatedStationCounters
{
public:
    explicit SimulatedStationCounters(const SimulatedStation& station) : m_station(station) {}

    int inventorySize() const;
    QStringList inventoryObjectIds() const;
    bool inventoryChangesRunning() const;
    // How often inventory models applied pending changes, and how often they found nothing left.
    long long inventoryApplyCount() const;
    long long inventoryEmptyApplyCount() const;

private:
    // Names the station counted; its simulation is the process's one, so the calls need no more of it.
    [[maybe_unused]] const SimulatedStation& m_station;
};
