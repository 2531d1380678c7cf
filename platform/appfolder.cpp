/*
 * Returns the override while one is set, otherwise asks the toolkit for the executable's folder on
 * each call.
 */
#include "platform/appfolder.h"

#include "platform/toolkit.h"

namespace {
std::optional<QString> g_appFolderOverride;
}  // namespace

QString AppFolder() { return g_appFolderOverride ? *g_appFolderOverride : toolkit::ExecutableFolder(); }

void SetAppFolderOverride(std::optional<QString> folder) { g_appFolderOverride = std::move(folder); }
