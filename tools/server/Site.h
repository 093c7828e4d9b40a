#pragma once

#include <QString>

namespace velkora::server {

/// Within the site's folder.
inline constexpr char cSoundBankPath[] = "download/dynamiccontent/soundbank.zip";

/// Writes the pages and text files that the folder lacks, and the list of downloads where it changed. What cannot be
/// written is left out, with a warning. The folder ends in "/".
void PrepareSite(const QString& aFolder);

/// The file that a path of an address names, a folder standing for its "index.html". Empty when there is none, and
/// for a path that leads out of the site.
QString SiteFile(const QString& aFolder, const QString& aAddressPath);

const char* ContentTypeOf(const QString& aFile);

} // namespace velkora::server
