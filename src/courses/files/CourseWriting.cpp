#include "courses/TextIds.h"
#include "courses/catalogue/CourseCache.h"
#include "courses/files/CourseFormat.h"
#include "courses/model/Course.h"
#include "courses/model/LessonMaterial.h"
#include "foundation/core/Guarded.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/files/SharedFiles.h"
#include "foundation/texts/Texts.h"
#include "library/references/LessonScoreReference.h"
#include "library/scores/StreamScoreLib.h"
#include "setup/model/ChordExSetup.h"
#include "setup/tones/ToneLibrary.h"

#include <QFileInfo>

namespace velkora {
namespace {

void WriteScoresInUse(tCourseFileWriter& aFile, const tLessons& aLessons)
{
    tStreamScoreLib lScores;
    for (const tLessonScoreReference* lReference : ScoreReferencesOf(aLessons)) {
        if (!lReference->Score())
            Raise("A lesson lacks score %x", lReference->ScoreID());
        lScores.AddCopyOfScore(*lReference->Score());
    }
    if (lScores.TotalCount() > 0)
        aFile.AddWholeChunk([&](tStream& aStream) { lScores.SaveToStream(aStream, tVoiceListVersion::vlv80); });
}

/// Throws unless the bytes are a whole course. One that is too new to be judged passes, so that opening it can tell
/// the user to update.
void RequireCourse(const QByteArray& aBytes)
{
    tCourseFileReader lFile(std::make_unique<tMemoryStream>(aBytes));
    if (lFile.Version() == tLessonVersion::lvFuture)
        return;
    tMemoryStream lHeader(lFile.ReadHeader());
    tCourseHeader().LoadFromStream(lHeader);
    while (lFile.ReadChunk()) {
    }
}

} // namespace

bool tCourse::SaveToFile(const QString& aPath)
{
    // A definition may have been deleted from the tone library since it was chosen.
    for (tChordExSetup* lSetup : ChordSetupsOf(AllLessons()))
        lSetup->VerifySelectedChords();

    const tCourseHeader lHeader = HeaderForSaving(aPath);
    const QString lFailure = Text(text::CourseNotSaved);
    QByteArray lBytes;
    if (!Guarded(lFailure, [&] { lBytes = WriteContents(lHeader); })
        || !tSharedFiles::SaveAtomically(aPath, lBytes, lFailure))
        return false;

    fHeader = lHeader;
    fToneDefinitions = CopyCustomDefinitions(AllLessons());
    RememberNumbering();
    return true;
}

tCourseHeader tCourse::HeaderForSaving(const QString& aPath) const
{
    tCourseHeader lHeader = fHeader;
    const bool lIsCopy = !GetCoursePath().isEmpty() && QFileInfo(aPath) != QFileInfo(GetCoursePath());
    if (lIsCopy || (!fHeader.IsStandardCourse() && HasNumberingChanged()))
        lHeader.RenewUniqueId();
    lHeader.SetCoursePath(aPath);
    for (const tExerciseID lActivity : Activities())
        lHeader.SetOutline(lActivity, fLists[lActivity].Outline());
    return lHeader;
}

QByteArray tCourse::WriteContents(const tCourseHeader& aHeader) const
{
    if (!aHeader.IsValidHeader())
        Raise("The course has no id or no organization");
    const tLessons lLessons = AllLessons();
    tCourseFileWriter lFile(tCourseHeader::GetSaveLessonVersion());
    lFile.AddChunk(cCourseHeaderChunkID, [&](tStream& aStream) { aHeader.SaveToStream(aStream); });
    lFile.AddChunk(cCourseModulesChunkID, [&](tStream& aStream) { WriteModules(aStream); });
    lFile.AddWholeChunk([&](tStream& aStream) { CopyCustomDefinitions(lLessons)->SaveToStream(aStream); });
    WriteScoresInUse(lFile, lLessons);
    lFile.AddChunk(cCourseAssetsChunkID, [&](tStream& aStream) { fAssets.SaveToStream(aStream); });
    return lFile.Finish();
}

void tCourse::ExportCourseFile(const QString& aFilename, const QByteArray& aData)
{
    // The cache folder also holds the account's own files, which no course may replace.
    if (!IsPlainFileName(aFilename) || !aFilename.endsWith(cCourseFileExtension, Qt::CaseInsensitive))
        Raise("\"%s\" is not the name of a course file", aFilename);
    RequireCourse(aData);

    const QString lPath = gPath.AddCloudCachePath(aFilename, "tCourse.ExportCourseFile");
    if (lPath.isEmpty()
        || !tSharedFiles::SaveAtomically(lPath, gPath.IsOnPlayAccount() ? WrapCourseFile(aData) : aData))
        Raise(Text(text::CourseNotSaved));
    if (gCourseCache)
        gCourseCache->ReloadCourse(lPath);
}

bool tCourse::CopyDecryptedCourseFile(const QString& aSource, const QString& aTarget)
{
    QByteArray lPlain;
    return Guarded(Text(text::CourseNotRead), [&] { lPlain = ReadPlainCourseFile(aSource); })
           && tSharedFiles::SaveAtomically(aTarget, lPlain, Text(text::CourseNotSaved));
}

} // namespace velkora
