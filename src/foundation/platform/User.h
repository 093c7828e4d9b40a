#pragma once

#include <QStringList>

namespace velkora {

/// The user's languages as codes such as "en-GB", the favourite first.
QStringList OSPreferredLanguages();

// Folders end in "/".

/// What the environment names, which in a sandbox is not the user's own.
QString OSHomeDirectory();
/// What the user database names; empty when it has no entry.
QString OSRealHomeDirectory();
/// Where programs keep the user's data.
QString OSApplicationSupportFolder();
/// Where programs keep what may be thrown away.
QString OSCacheFolder();

} // namespace velkora
