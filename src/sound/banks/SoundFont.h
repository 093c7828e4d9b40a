#pragma once

#include <QString>

namespace velkora {

/// Finds and installs the sampler's sound banks, in the folders that gPath names.
struct tSoundFont {
    /// The best bank there is: a downloaded one, the program's own, or the system's. Empty when there is none.
    static QString GetSoundFontFilePath();

    /// Installs a downloaded bank, tells the user how that went, and deletes the download if it went well.
    static bool InstallSoundFont(const QString& aSourcePath, bool aRestartNeeded);
    /// Copies a bank, or unpacks the banks of a ".zip" archive under their own names. Unless all of them are sound, the
    /// folder stays as it was.
    static bool InstallSoundFont(const QString& aSourcePath, const QString& aDestinationFolder,
                                 const QString& aDestinationName, bool aDeleteExisting);

    /// The name has no extension.
    static bool IsDefaultSoundFont(const QString& aName);
    static bool IsReducedDefaultSoundFont(const QString& aPath);
    /// The program of a bank with one instrument, such as "Fluid24.sf2"; -1 for any other file.
    static int GetIndividualSoundFontPresetNum(const QString& aFileName);
};

} // namespace velkora
