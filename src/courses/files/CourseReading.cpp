#include "courses/files/CourseFormat.h"
#include "courses/model/Course.h"
#include "courses/model/LessonMaterial.h"
#include "foundation/log/DebugLog.h"
#include "library/database/SQLiteStreamScoreLib.h"
#include "library/references/LessonScoreReference.h"
#include "library/scores/StreamScoreLib.h"
#include "music/records/AddValueTag.h"
#include "setup/model/ChordExSetup.h"
#include "setup/tones/ToneLibrary.h"

namespace velkora {
namespace {

/// A bad file is nothing unusual, and what to tell the user is the caller's business: the reason is only traced.
bool TryToRead(const QString& aPath, tLessonVersion& aLessonVersion,
               const std::function<void(tCourseFileReader&)>& aRead)
{
    aLessonVersion = tLessonVersion::lvNotSet;
    try {
        tCourseFileReader lFile = tCourseFileReader::Open(aPath);
        aLessonVersion = lFile.Version();
        aRead(lFile);
        return true;
    } catch (const std::exception& lFailure) {
        if (dynamic_cast<const eUnsupportedFeature*>(&lFailure))
            aLessonVersion = tLessonVersion::lvFuture;
        gDebugInfo.Add(tDebugGroup::dgCourses, OSFormat("Cannot read %s: %s", aPath, ExceptionMessage(lFailure)));
        return false;
    }
}

/// A definition that the file lacks must not be taken for one of the user's that happens to have its id.
void RequireDefinitions(const tLessons& aLessons, const tToneLibrary& aDefinitions)
{
    for (const tChordExSetup* lSetup : ChordSetupsOf(aLessons))
        for (const int lID : lSetup->CheckedIDlist())
            if (!aDefinitions.GetToneDefinitionList(lSetup->ToneDefinitionType())->GetDefinedByIDDynamic(lID))
                Raise("The course lacks definition %d", lID);
}

void AttachScores(const tLessons& aLessons, const tScoreLibraryBase* aScores)
{
    for (tLessonScoreReference* lReference : ScoreReferencesOf(aLessons)) {
        lReference->SetScore(aScores ? aScores->GetScoreByUniqueID(lReference->ScoreID()) : nullptr);
        if (!lReference->Score())
            Raise("The course lacks score %x", lReference->ScoreID());
    }
}

} // namespace

std::shared_ptr<tCourseHeader> tCourseHeader::LoadCreateFromFile(const QString& aPath, tLessonVersion& aLessonVersion)
{
    const auto lHeader = std::make_shared<tCourseHeader>();
    lHeader->SetCoursePath(aPath);
    const bool lWasRead = TryToRead(aPath, aLessonVersion, [&](tCourseFileReader& aFile) {
        tMemoryStream lContent(aFile.ReadHeader());
        lHeader->LoadFromStream(lContent);
    });
    return lWasRead ? lHeader : nullptr;
}

bool tCourse::LoadFromFile(const QString& aPath, tLessonVersion& aLessonVersion)
{
    const QString lPath = aPath; // It may be the course's own, which is about to be cleared.
    Clear();
    const bool lWasRead = TryToRead(lPath, aLessonVersion, [&](tCourseFileReader& aFile) {
        ReadContents(aFile);
        CompleteLessons();
    });
    if (!lWasRead) {
        Clear();
        return false;
    }
    fHeader.SetCoursePath(lPath);
    RememberNumbering();
    return true;
}

void tCourse::ReadContents(tCourseFileReader& aFile)
{
    tMemoryStream lHeader(aFile.ReadHeader());
    fHeader.LoadFromStream(lHeader);
    fToneDefinitions = std::make_unique<tToneLibrary>();

    int lModuleChunks = 0;
    while (const auto lChunk = aFile.ReadChunk()) {
        tMemoryStream lContent(lChunk->Content);
        switch (lChunk->ID) {
        case cCourseModulesChunkID:
            ++lModuleChunks;
            ReadModules(lContent, aFile.Version());
            break;
        case cToneLibraryChunkID: fToneDefinitions->LoadFromStream(lContent, aFile.Version()); break;
        case cScoreLibraryChunkID:
        case cScoreDatabaseChunkID: ReadScores(lChunk->ID, lContent); break;
        case cCourseAssetsChunkID:
            if (fAssets.LoadFromStream(lContent) != lContent.size())
                Raise("An asset is damaged");
            break;
        default: break; // A later version may add chunks that this one can do without.
        }
    }
    if (lModuleChunks != 1)
        Raise("The course has %d chunks of modules", lModuleChunks);
}

void tCourse::ReadScores(std::uint32_t aChunkID, tStream& aContent)
{
    const auto lRead = [&](tScoreLibraryBase& aLibrary) {
        if (!aLibrary.LoadFromStream(aContent, static_cast<std::uint32_t>(aContent.size())))
            Raise("The scores are damaged");
    };
    fScoreLibrary = std::make_unique<tStreamScoreLib>();
    if (aChunkID == cScoreLibraryChunkID) {
        lRead(*fScoreLibrary);
        return;
    }
    tSQLiteStreamScoreLib lDatabase(GetUniqueId());
    lRead(lDatabase);
    fScoreLibrary->CopyScoresFromLibrary(lDatabase);
}

void tCourse::CompleteLessons()
{
    const tLessons lLessons = AllLessons();
    AttachScores(lLessons, fScoreLibrary.get());
    RequireDefinitions(lLessons, *fToneDefinitions);
    MergeToneDefinitions();
    for (const tCourseLessonPtr& lLesson : lLessons)
        if (lLesson->ExSetup())
            lLesson->ExSetup()->PostLoadProcessing();
}

} // namespace velkora
