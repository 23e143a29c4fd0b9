#pragma once

#include "base/options/Oxa_AbstractOptionsRepository.h"

#include <boost/shared_ptr.hpp>

namespace pelk::oxa::ui::base::options {

/**
 * Loads, saves, resets and announces the options of every registered provider through one repository. Every
 * operation walks the providers registered at the time of the call; without a repository, reads and writes do
 * nothing. GUI thread only.
 */
class OXA_UI_EXPORT Oxa_OptionsCoordinator
{
public:
    /** The one coordinator, created on first use and kept until the process ends. */
    static Oxa_OptionsCoordinator& instance();

    /**
     * Takes ownership of @p repository (null removes it); the repository held before is destroyed. Handing in the
     * one already held changes nothing.
     */
    void setRepository(Oxa_AbstractOptionsRepository* repository);
    /** The repository, still owned by the coordinator; null before one is set. */
    Oxa_AbstractOptionsRepository* getRepository();
    /** The repository, as getRepository(). */
    Oxa_AbstractOptionsRepository* getDefaultProfile();
    /** The profile the calls without one use; empty (not null) at start. */
    void setDefaultProfile(QString profile);

    /** Writes every provider's options into @p profile of the repository. Does not call captureOptions() first. */
    void writeToRepository(QString profile);
    /** Writes into the default profile. */
    void writeToRepository();
    /** Reads every provider's options from @p profile. Views are not told: call notifyProvidersOfChanges() next. */
    void readFromRepository(QString profile);
    /** Reads from the default profile. */
    void readFromRepository();
    /** Lets every provider gather its views' state (Oxa_PracticalOptionsProvider::gatherOptions). */
    void captureOptions();
    /** Lets every provider tell its views (Oxa_PracticalOptionsProvider::applyUpdatedOptions). */
    void notifyProvidersOfChanges();
    /** Restores every provider's defaults; neither saves nor announces. */
    void restoreDefaults();

private:
    Oxa_OptionsCoordinator();
    ~Oxa_OptionsCoordinator();
    Oxa_OptionsCoordinator(const Oxa_OptionsCoordinator&) = delete;
    Oxa_OptionsCoordinator& operator=(const Oxa_OptionsCoordinator&) = delete;

    struct Impl;
    boost::shared_ptr<Impl> d;
};

} // namespace pelk::oxa::ui::base::options
