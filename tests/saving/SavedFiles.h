#pragma once

#include "foundation/files/Paths.h"

#include <QString>

namespace velkora::test {

// What the saving child writes again and again, and the test that kills it reads back.

constexpr int cSavingUserID = 1;

/// The files of a folder that the child saves into; the data root and the settings lie inside it too.
struct tSavedFiles {
    explicit tSavedFiles(const QString& aFolder)
        : Folder(aFolder + '/')
    {
        tRootFolders lFolders = tRootFolders::Standard();
        lFolders.DataRoot = Folder + "data/";
        lFolders.Settings = Folder + "settings/";
        gPath.Init(lFolders);
    }

    QString Results() const { return Folder + "results.dat"; }
    QString Course() const { return Folder + "Course.tut"; }
    QString Presets() const { return Folder + "presets.dat"; }
    QString Tones() const { return Folder + "tones.dat"; }

    QString Folder;
};

/// A tempo that each pass changes, within the range of the setting.
inline int SavedTempo(int aPass)
{
    return 60 + aPass % 100;
}

} // namespace velkora::test
