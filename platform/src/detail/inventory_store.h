#pragma once
// The inventory manager's media store, shared by the framework's inventory model and the simulation
// controls that change it.

#include "com/pelk/automation/framework/device/Device.h"
#include "com/pelk/automation/news/framework/AutomationID.h"
#include "pelk/sim/InventorySim.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace xmog_detail::inventory {

struct GroupInfo
{
    com::pelk::automation::news::framework::AutomationID id;
    std::string name;
    int deviceCount = 1;
    std::vector<std::string> deviceNames; // empty: "<name>-1" .. "<name>-<deviceCount>"
    bool graphics = false;
    bool vds = false;
    pelk::sim::InventoryGroupCapabilities capabilities;
};

std::shared_ptr<const GroupInfo> addGroup(GroupInfo group);
std::vector<std::shared_ptr<const GroupInfo>> groups();

void addMedia(const pelk::sim::MediaValues& values);
bool updateMedia(const std::string& objectId, const std::function<void(pelk::sim::MediaValues&)>& change);
bool removeMedia(const std::string& objectId);
std::optional<pelk::sim::MediaValues> media(const std::string& objectId);
int mediaCount();
// The object IDs of the media, in no particular order.
std::vector<std::string> objectIds();

void setServiceAvailable(bool available);
bool isServiceAvailable();
void forwardNotification(const java::lang::Object& notification);
void announceChangesAgain();

long long applyCount();
long long emptyApplyCount();
void reset();

} // namespace xmog_detail::inventory
