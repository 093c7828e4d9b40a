#pragma once

#include <QString>

class QFont;

namespace velkora {

/// Opens an http, https or mailto address in the user's program for it, or a page of the program's own copy of the
/// site (`tVelkoraPath::GetSitePagesFolder`) as `OSOpenFile` does. Anything else is refused, because addresses also
/// come from downloaded pages.
bool OSOpenURL(const QString& aURL);
/// Opens a file in the user's program for it. Only for files that this program has written. Without such a program
/// the user is told where the file is.
bool OSOpenFile(const QString& aPath);
bool OSMailTo(const QString& aAddress, const QString& aSubject = {}, const QString& aBody = {});
/// Starts a mail to the makers or, without a mail program, shows their address. Nothing where the product settings
/// name no address.
void OSSendFeedbackMail();
/// False when the desktop has no sound settings that this program knows.
bool OSOpenSoundPreferences();
/// Whether `OSOpenSoundPreferences` finds a program to open.
bool OSHasSoundPreferences();

void OSFontSetThin(QFont& aFont);
void OSFontSetRegular(QFont& aFont);

} // namespace velkora
