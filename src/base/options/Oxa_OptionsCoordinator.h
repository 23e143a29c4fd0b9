#pragma once

#include "base/options/Oxa_AbstractOptionsRepository.h"

#include <boost/shared_ptr.hpp>

namespace pelk::oxa::ui::base::options {

// Loads, saves, resets and announces the options of every registered provider through one repository.
class OXA_UI_EXPORT Oxa_OptionsCoordinator
{
public:
    static Oxa_OptionsCoordinator& instance();

    // Takes ownership; the repository held before is destroyed (handing in the one held changes nothing).
    void setRepository(Oxa_AbstractOptionsRepository* repository);
    Oxa_AbstractOptionsRepository* getRepository();
    // The repository, as getRepository.
    Oxa_AbstractOptionsRepository* getDefaultProfile();
    void setDefaultProfile(QString profile);

    void writeToRepository(QString profile);
    void writeToRepository();
    void readFromRepository(QString profile);
    void readFromRepository();
    void captureOptions();
    void notifyProvidersOfChanges();
    // Neither saves nor announces.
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
