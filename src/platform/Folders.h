#pragma once

#include <QString>

// The folder of the running executable (symbolic links resolved), with a trailing "/".
// Overridable for tests and the command-line tool through setProgramFolder.
QString ProgramFolder();
void setProgramFolder(const QString& folder);

// $XDG_DATA_HOME (default ~/.local/share) with a trailing "/", created when missing.
QString AppDataFolder();

// $XDG_CONFIG_HOME (default ~/.config) with a trailing "/".
QString XdgConfigHome();

// XdgConfigHome() + "Quorvik/": the plugins' settings files.
QString ConfigFolder();
