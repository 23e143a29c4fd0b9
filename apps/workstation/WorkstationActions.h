/*
 * Holds the IDs that tie an action's registration to its uses: registerAll() enters each action
 * under one of these strings, and the main window passes the same constants to the store and the
 * menu factory. Using the constant on both sides keeps the two from drifting apart. The strings
 * are inline, so every source file that includes the header shares one object for each ID.
 */
#pragma once

#include <string>

// The workstation's actions, registered once in the library's action store under these IDs.
namespace WorkstationActions {

inline const std::string Quit = "workstation::file::quit";
inline const std::string Copy = "workstation::edit::copy";
inline const std::string Paste = "workstation::edit::paste";
inline const std::string Delete = "workstation::edit::delete";
inline const std::string ShowItem = "workstation::item::show";
inline const std::string FindInInventory = "workstation::item::findininventory";
// The path inside an ID does not decide the menu: this one says view, yet the window lists it
// under Help, and GpiTakeNext appears under Playout.
inline const std::string Shortcuts = "workstation::view::shortcuts";
inline const std::string Preferences = "workstation::edit::preferences";
inline const std::string ClearAlerts = "workstation::view::clearalerts";
inline const std::string ShowDiagnostics = "workstation::diagnostics::show";
inline const std::string ThrowCpp = "workstation::diagnostics::throwcpp";
inline const std::string ThrowJava = "workstation::diagnostics::throwjava";
inline const std::string WriteJournal = "workstation::diagnostics::writejournal";
inline const std::string ReloadPlaylists = "workstation::diagnostics::reloadplaylists";
// The last part differs from the constant's name, so search for the constant, not the text, to
// find its uses.
inline const std::string ToggleInventoryService = "workstation::diagnostics::inventoryservice";
inline const std::string InventoryChanges = "workstation::diagnostics::inventorychanges";
inline const std::string About = "workstation::help::about";
inline const std::string InventorySearch = "workstation::inventory::search";
inline const std::string InventoryRename = "workstation::inventory::rename";
inline const std::string InventoryDelete = "workstation::inventory::delete";
inline const std::string InventoryProtect = "workstation::inventory::protect";
inline const std::string InventoryUnprotect = "workstation::inventory::unprotect";
inline const std::string ChannelGroups = "workstation::playout::channelgroups";
inline const std::string GpiTakeNext = "workstation::gpi::takenext";
inline const std::string GpiTallyRed = "workstation::gpi::tally::red";

// Creates and enters every action; call once, after the resource path is set.
void registerAll();

} // namespace WorkstationActions
