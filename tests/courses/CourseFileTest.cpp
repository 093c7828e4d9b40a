/*
 * Saves courses to files, reads them back, and checks what is refused when a file is damaged, too
 * large or no plain file. Bytes changed directly meet the checksum, whereas Rewritten alters
 * chunks and writes a matching checksum, so that the changes reach the code that reads the
 * content. Later tests cover course ids, the course cache, downloads under a cloud account and the
 * import of lessons from another course. The tests work through the globals gToneLibrary,
 * gCourseCache and gPath, so the order in which a test replaces or clears them matters.
 */
#include "courses/TextIds.h"
#include "courses/files/CourseFormat.h"
#include "foundation/cipher/Aes.h"
#include "foundation/files/Paths.h"
#include "foundation/texts/Texts.h"
#include "library/references/LessonScoreRefList.h"
#include "library/scores/LibScore.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/ScoreLibExSetup.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/User.h"
#include "support/courses/Courses.h"
#include "support/library/TestLibrary.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace velkora {
namespace {

using enum tExerciseID;
using testing::ElementsAre;

// Index of the byte that is overwritten below to make a file claim a later version.
constexpr int cVersionOffset = 4;

class CourseFile : public testing::Test {
protected:
    // Looks the list up anew on each call. The reference belongs to the present gToneLibrary and
    // must not be kept once that library is replaced.
    static tToneDefinitionList& Chords() { return *gToneLibrary->GetToneDefinitionByExID(excChordId); }

    /// Lessons with a custom chord, a progression of the teacher's own, and an excerpt.
    static tCoursePtr MakeRichCourse()
    {
        // The first lesson asks Quartal and no lesson asks Unused, so a saved file should carry
        // the one and not the other.
        Chords().SetCustomChord(256, test::Definition("Quartal", {60, 65, 70}));
        Chords().SetCustomChord(257, test::Definition("Unused", {60, 61, 62}));
        gToneLibrary->GetToneDefinitionByExID(excChordProg)->NewCustomItem();
        const tLibScorePtr lScore = test::MakeScore("Tune");

        // One module without lessons, so the four added below have the indexes 0 to 3.
        const tCoursePtr lCourse = test::MakeCourse({0});
        lCourse->Header().SetTitle("Größere Akkorde");
        lCourse->Assets().Add(tAssetData("staff.png", tAssetDataType::atPNG, {}, "picture"));
        tCourseModule& lModule = *lCourse->GetActiveModuleList().Module(0);
        lModule.AddLesson(test::MakeLesson(excChordId, "Chords", "items=maj,Quartal plays=3 piano=on"));
        lModule.AddLesson(test::MakeLesson(excChordProg, "Progressions", "items=V-I,291"));
        // The score is copied into this course through the callback, so the course brings its own
        // copy along when it is saved.
        lModule.AddLesson(test::MakeLesson(excMelodyDict, "Tune", "score=Tune excerpt=2..2",
                                           [&](const QString&) { return lCourse->AddCopyOfScore(*lScore); }));
        lModule.AddLesson(std::make_shared<tCourseLesson>(excNone));
        // The description names the picture among the assets, and its 70000 letters are more than
        // a 16-bit length could count (65535).
        lModule.Lesson(0)->SetDescription("<img src=\"staff.png\">\n" + QString(70000, 'x'));
        lModule.Lesson(1)->SetSettingInteger(lpFallBackLesson, 0);
        lModule.Lesson(3)->SetOption(loInstructionLesson, true);
        return lCourse;
    }

    // Looks up the checked ids of the first lesson in the library of the moment. Names show
    // whether an id still means the same chord, which the bare numbers would not.
    static QStringList ChordNames(const tCourse& aCourse)
    {
        QStringList lNames;
        for (const int lID : aCourse.AllLessons()[0]->ExSetup()->AsChord()->CheckedIDlist())
            lNames << Chords().GetDefinedByIDStatic(lID).Name;
        return lNames;
    }

    // The path is the same on each call, so a second call replaces the content of the first. Tests
    // use this to change a file behind the cache.
    static QString Write(const QByteArray& aBytes)
    {
        const QString lPath = gPath.SharedRootFolder() + "Other.tut";
        test::WriteFile(lPath, aBytes);
        return lPath;
    }

    /// The file with each chunk changed, and its checksum made right again.
    static QByteArray Rewritten(const QString& aPath, const std::function<void(tCourseChunk&)>& aChange)
    {
        tCourseFileReader lReader = tCourseFileReader::Open(aPath);
        // Keeping the version of the source leaves the changes made by aChange as the intended
        // difference.
        tCourseFileWriter lWriter(lReader.Version());
        while (auto lChunk = lReader.ReadChunk()) {
            aChange(*lChunk);
            // The ID is taken after aChange has run, so a change may rename a chunk as well as
            // alter its content.
            lWriter.AddChunk(lChunk->ID, [&](tStream& aStream) { aStream.write(lChunk->Content); });
        }
        return lWriter.Finish();
    }

    static bool Loads(const QByteArray& aBytes)
    {
        tCourse lCourse;
        tLessonVersion lVersion{};
        const bool lLoaded = lCourse.LoadFromFile(Write(aBytes), lVersion);
        // A refused file must leave nothing half read: the course is empty and its header invalid.
        // This is checked on every call, also where a test ignores the result.
        EXPECT_TRUE(lLoaded || (lCourse.IsEmpty() && !lCourse.Header().IsValidHeader()));
        return lLoaded;
    }

    test::tScopedCourses fGlobals;
};

TEST_F(CourseFile, ReadsBackEqual)
{
    const tCoursePtr lSaved = MakeRichCourse();
    const tCoursePtr lRead = test::LoadCourse(test::SaveCourse(*lSaved));

    EXPECT_EQ(lRead->Header(), lSaved->Header());
    EXPECT_EQ(lRead->Assets().GetAssetBytes("staff.png"), "picture");
    ASSERT_EQ(lRead->AllLessons().size(), 4u);
    // A reference knows which voices there are to compare only once its score is decoded.
    ASSERT_TRUE(lRead->AllLessons()[2]->ExSetup()->AsScoreLib()->ScoreReferenceList()[0].Score()->IsReadable());
    // Each lesson is paired with the saved one by its position, so a lesson that came back in
    // another place would fail too.
    for (const tCourseLessonPtr& lLesson : lRead->AllLessons())
        EXPECT_TRUE(lLesson->IsEqual(*lSaved->GetActiveModuleList().GetLesson(lLesson->Position())))
            << lLesson->GetTitle();
    EXPECT_EQ(lRead->AllLessons()[0]->GetSettingState(lpPiano), tControlSettingState::cssForcedOn);
}

TEST_F(CourseFile, KeepsItsDefinitionsWhereTheUsersIdsCollideAndAfterTheLibraryIsReloaded)
{
    const QString lPath = test::SaveCourse(*MakeRichCourse());
    // Stands for another user logging in: the library is replaced, and id 256, which was Quartal
    // when the file was saved, now belongs to a chord of this user.
    const auto lLogIn = [] {
        gToneLibrary = std::make_unique<tToneLibrary>();
        Chords().SetCustomChord(256, test::Definition("Mine", {60, 62, 64}));
    };
    lLogIn();
    const tCoursePtr lCourse = gCourseCache->GetCourse(lPath, ccUserAssigned);
    ASSERT_TRUE(lCourse);
    // The lesson still asks Quartal and not Mine, so its id must have been changed along with the
    // definition on loading.
    EXPECT_THAT(ChordNames(*lCourse), ElementsAre("Major", "Quartal"));
    // The two are Mine, at index 0, and Quartal, lent by the course at index 1.
    ASSERT_EQ(Chords().CustomCount(), 2) << "a chord that no lesson asks is not carried";
    EXPECT_TRUE(Chords().GetCustomByIndexDynamic(1)->IsTemporary());

    lLogIn();
    // The new library does not have Quartal, while the course still in the cache needs it. Merging
    // supplies the definition again and brings the lesson's ids into line.
    gCourseCache->MergeToneDefinitions();
    EXPECT_THAT(ChordNames(*lCourse), ElementsAre("Major", "Quartal"));

    // What was only lent is saved again.
    const QString lCopy = test::SaveCourse(*lCourse, "Copy.tut");
    // A third library without the lent chord, so that Quartal has to come out of the copy itself.
    lLogIn();
    EXPECT_THAT(ChordNames(*test::LoadCourse(lCopy)), ElementsAre("Major", "Quartal"));
}

TEST_F(CourseFile, IsRefusedWhenCutShortOrChangedAnywhere)
{
    const QByteArray lBytes = test::ReadFile(test::SaveCourse(*test::MakeCourse({2})));
    // The untouched file must load, or the refusals below would prove nothing.
    ASSERT_TRUE(Loads(lBytes));
    for (int lIndex = 0; lIndex < lBytes.size(); ++lIndex) {
        // Inverting all eight bits makes sure that the byte differs, whatever it was. The
        // shortened file runs from no bytes at all to one byte too few.
        QByteArray lChanged = lBytes;
        lChanged[lIndex] = static_cast<char>(~lChanged[lIndex]);
        EXPECT_FALSE(Loads(lBytes.first(lIndex))) << lIndex;
        EXPECT_FALSE(Loads(lChanged)) << lIndex;
    }
}

TEST_F(CourseFile, SurvivesHostileContentBehindRightChecksums)
{
    test::AllowReports();
    const tCoursePtr lCourse = MakeRichCourse();
    // Each index costs three loads, so the long description would mean more than 210000 of them.
    lCourse->AllLessons()[0]->SetDescription({});
    const QString lPath = test::SaveCourse(*lCourse);
    // The length is not known beforehand: starting at 1 lets the first round run, and that round
    // measures the chunks and sets the real limit.
    for (qsizetype lIndex = 0, lLongest = 1; lIndex < lLongest; ++lIndex) {
        for (const std::uint32_t lID : {cCourseHeaderChunkID, cCourseModulesChunkID, cToneLibraryChunkID}) {
            // Altered content may load or be refused, so the result is not checked here. What
            // counts is that loading returns and that a refusal leaves the course empty, as Loads
            // checks.
            Loads(Rewritten(lPath, [&](tCourseChunk& aChunk) {
                lLongest = std::max(lLongest, aChunk.Content.size());
                if (aChunk.ID == lID && lIndex < aChunk.Content.size())
                    aChunk.Content[lIndex] = static_cast<char>(~aChunk.Content[lIndex]);
            }));
        }
    }
}

TEST_F(CourseFile, SkipsAnUnknownChunkButNeedsWhatItsLessonsUse)
{
    const QString lPath = test::SaveCourse(*MakeRichCourse());
    // The flag tells whether the file still loads when this chunk goes under an unknown ID.
    // Pictures may be missing, even though a description names one; modules, tone definitions and
    // the score may not.
    const std::pair<std::uint32_t, bool> cCases[] = {{cCourseAssetsChunkID, true},
                                                     {cCourseModulesChunkID, false},
                                                     {cToneLibraryChunkID, false},
                                                     {ChunkID("VS75"), false}};
    for (const auto& lCase : cCases) {
        const auto lRename = [&](tCourseChunk& aChunk) {
            if (aChunk.ID == lCase.first)
                aChunk.ID = ChunkID("NEW!");
        };
        EXPECT_EQ(Loads(Rewritten(lPath, lRename)), lCase.second) << lCase.first;
    }
}

TEST_F(CourseFile, OnlyTheFullLoadTellsTheUserOfADamagedOrNewerFile)
{
    QByteArray lBytes = test::ReadFile(test::SaveCourse(*test::MakeCourse()));
    // One byte short: enough for the header, too little for the whole course.
    const QString lPath = Write(lBytes.chopped(1));
    EXPECT_TRUE(gCourseCache->GetHeader(lPath, ccUserAssigned)) << "the header is read without the rest";
    EXPECT_FALSE(gCourseCache->GetCourse(lPath, ccUserAssigned));
    EXPECT_THAT(test::User().TakeMessages(), ElementsAre(Text(text::CourseNotRead) + "\n\n" + lPath));

    // The checksum is not renewed, yet the file is expected to count as newer and not as damaged,
    // so the version has to be judged first.
    lBytes[cVersionOffset] = 42;
    // The path is the same as before, so the cache must be told to drop what it knows of the
    // earlier content.
    gCourseCache->ReloadCourse(Write(lBytes));
    tLessonVersion lVersion{};
    EXPECT_FALSE(gCourseCache->GetHeader(lPath, ccUserAssigned, lVersion));
    EXPECT_EQ(lVersion, tLessonVersion::lvFuture);
    EXPECT_TRUE(test::User().TakeMessages().isEmpty());
    // Must be set before the full load, which makes the report.
    test::ExpectReport("newer version");
    EXPECT_FALSE(gCourseCache->GetCourse(lPath, ccUserAssigned));
}

TEST_F(CourseFile, AFailedSaveChangesNeitherTheFileNorTheCourse)
{
    test::AllowReports(Text(text::CourseNotSaved));
    const tCoursePtr lCourse = MakeRichCourse();
    const QString lPath = test::SaveCourse(*lCourse);
    const QByteArray lBytes = test::ReadFile(lPath);
    const tCourseHeader lHeader = lCourse->Header();

    // The saved course is a plain file, so no folder can exist beneath it and the new file cannot
    // be created.
    EXPECT_FALSE(lCourse->SaveToFile(lPath + "/no/such/folder.tut"));
    // A reference without its score makes the save fail for a reason inside the course, this time
    // with a path that could be written.
    lCourse->AllLessons()[2]->ExSetup()->AsScoreLib()->ScoreReferenceList()[0].SetScore(nullptr);
    EXPECT_FALSE(lCourse->SaveToFile(lPath));
    EXPECT_EQ(test::ReadFile(lPath), lBytes);
    EXPECT_EQ(lCourse->Header(), lHeader);
}

TEST_F(CourseFile, GetsANewIdOnlyWhenResultsWouldGoAstray)
{
    const tCoursePtr lCourse = test::MakeCourse({3, 1});
    tCourseModuleList& lList = lCourse->GetActiveModuleList();
    tCourseModule& lModule = *lList.Module(0);
    // Saves the course, loads the result and tells whether its id differs from the one held before
    // the save.
    const auto lRenews = [&](const char* aFileName = "Course.tut") {
        const tCourseID lBefore = lCourse->GetUniqueId();
        return test::LoadCourse(test::SaveCourse(*lCourse, aFileName))->GetUniqueId() != lBefore;
    };
    EXPECT_FALSE(lRenews());
    // A new title and a lesson added at the end leave each earlier lesson at its index, so results
    // stored by position still fit.
    lModule.Lesson(0)->SetTitle("Renamed");
    lModule.AddLesson(test::MakeLesson(excChordId, "Appended"));
    EXPECT_FALSE(lRenews());
    // Takes away the appended lesson at index 3, the last one, so the others keep their places.
    lModule.ExtractLesson(3);
    EXPECT_FALSE(lRenews());
    // The module again ends with three lessons, but index 2 is now a different one, and old
    // results would be counted for it.
    lModule.ExtractLesson(2);
    lModule.AddLesson(test::MakeLesson(excChordId, "In its place"));
    EXPECT_TRUE(lRenews());
    lList.MoveModule(0, 1);
    EXPECT_TRUE(lRenews());
    // Nothing was edited since the last save; another file name is enough for a new id.
    EXPECT_TRUE(lRenews("Elsewhere.tut"));
}

TEST_F(CourseFile, StaysCachedAndHasAHeaderForEachCategory)
{
    const QString lPath = test::SaveCourse(*test::MakeCourse());
    const tCoursePtr lCourse = gCourseCache->GetCourse(lPath, ccNotSet);
    // With the file gone, all that follows has to come from the cache.
    QFile::remove(lPath);

    // Fetched before the header for the class and checked after it, to show that the second
    // request does not alter the first header. The course itself is one shared object for both
    // categories.
    const tCourseHeaderPtr lPersonal = gCourseCache->GetHeader(lPath, ccPersonalAssigned);
    EXPECT_EQ(gCourseCache->GetHeader(lPath, ccClassAssigned)->GetCourseCategory(), ccClassAssigned);
    EXPECT_EQ(lPersonal->GetCourseCategory(), ccPersonalAssigned);
    EXPECT_EQ(lPersonal->GetTitle(), "Course");
    EXPECT_EQ(gCourseCache->GetCourse(lPath, ccClassAssigned), lCourse);
}

TEST_F(CourseFile, ADownloadIsCheckedAndForAuthorsWrapped)
{
    const tCoursePtr lCourse = test::MakeCourse();
    const QByteArray lBytes = test::ReadFile(test::SaveCourse(*lCourse));
    // The same steps run under both accounts. Under school the cached file holds the plain bytes;
    // under play it must differ from them.
    for (const QString lAccount : {"school", "play"}) {
        gPath.SetCloudAccountLoggedIn(true, lAccount, tCloudApiVersion::cavApi12);
        const QString lCached = gPath.CloudCacheAccountFolder() + "A.tut";
        tCourse::ExportCourseFile("A.tut", lBytes);
        // Refused are a file cut short, a name that leads out of the folder, and a name of another
        // kind. The comparison below comes after these, so it also shows that the short file did
        // not replace the good one.
        EXPECT_THROW(tCourse::ExportCourseFile("A.tut", lBytes.chopped(1)), tException);
        EXPECT_THROW(tCourse::ExportCourseFile("../A.tut", lBytes), tException);
        EXPECT_THROW(tCourse::ExportCourseFile("Assignment.da7", lBytes), tException);
        EXPECT_EQ(test::ReadFile(lCached) == lBytes, lAccount == "school");

        const tCoursePtr lFirst = gCourseCache->GetCourse(lCached, ccClassAssigned);
        gCourseCache->ClearCloudCourses({CourseIDToStr(lCourse->GetUniqueId())});
        // lFirst is still held, so a course read anew cannot have the same address by chance.
        EXPECT_NE(gCourseCache->GetCourse(lCached, ccClassAssigned), lFirst);

        // The target already exists with other content, so the copy has to replace it.
        const QString lCopy = Write("old");
        EXPECT_TRUE(tCourse::CopyDecryptedCourseFile(lCached, lCopy));
        EXPECT_EQ(test::ReadFile(lCopy), lBytes);
    }
}

TEST_F(CourseFile, AWrapLargerThanAnyIsRefusedUnread)
{
    // Sparse: the file takes no room, and it would take 256 MB of memory to read.
    const QString lPath = Write("$VEL\1aesp\n");
    QFile lFile(lPath);
    // One byte above the limit. The message says 257 MB because the size is rounded up.
    ASSERT_TRUE(lFile.resize(tAESHandler::cLargestWrapSize + 1));
    // Both ways into a course file are tried, since each must check the size before it reads.
    for (const auto& lRead : std::initializer_list<std::function<void()>>{[&] { tCourseFileReader::Open(lPath); },
                                                                          [&] { ReadPlainCourseFile(lPath); }})
        EXPECT_THAT(lRead, testing::ThrowsMessage<tException>(testing::HasSubstr("is too large to read: 257 MB")));
}

TEST_F(CourseFile, ADeviceOrAPipeIsRefusedWithoutWaitingOrReadingOnAndOn)
{
    // A device has no size and never ends; a pipe that nobody writes to never begins.
    const QString lDevice = Write("") + ".zero";
    const QString lPipe = Write("") + ".pipe";
    // Reached through a link, so the check has to look at the target and not at the link.
    ASSERT_TRUE(QFile::link("/dev/zero", lDevice));
    // Opening a pipe for reading normally waits until somebody opens it for writing, which would
    // hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(lPipe).constData(), 0600), 0);
    for (const QString& lPath : {lDevice, lPipe}) {
        EXPECT_THAT([&] { tCourseFileReader::Open(lPath); },
                    testing::ThrowsMessage<tException>(testing::HasSubstr("cannot be opened")))
            << lPath;
        EXPECT_THAT([&] { ReadPlainCourseFile(lPath); },
                    testing::ThrowsMessage<tException>(testing::HasSubstr("cannot be opened")))
            << lPath;
    }
}

TEST_F(CourseFile, ImportedLessonsBringTheirScoresAndPictures)
{
    const tCoursePtr lSource = MakeRichCourse();
    test::AddModules(*lSource, excScaleId, {2});
    tCourseLessonsChecked lChecked = lSource->GetLessonsChecked();
    // One entry for each module: whether it is checked, then its lessons. A checked module arrives
    // as a module of its own with its checked lessons; a lesson checked in an unchecked module
    // joins the target module given as 0.
    lChecked[excNone] = {{true, {true, true, true, false}}, {false, {false, true}}};

    const tCoursePtr lTarget = test::MakeCourse();
    // Same name, other content: the incoming picture must be renamed, and the description that
    // shows it must follow, hence 2-staff.png below.
    lTarget->Assets().Add(tAssetData("staff.png", tAssetDataType::atPNG, {}, "another picture"));
    lTarget->ImportLessonsFromCourse(*lSource, lChecked, 0);
    // Emptied before the target is saved, so the target cannot lean on scores or pictures that the
    // source holds.
    lSource->Clear();

    const tCoursePtr lRead = test::LoadCourse(test::SaveCourse(*lTarget));
    const tCourseModuleList& lList = lRead->GetActiveModuleList();
    EXPECT_THAT(lList.Module(0)->GetLessonTitles(), ElementsAre("1.1 L1.1", "1.2 L2.2"));
    EXPECT_THAT(lList.Module(1)->GetLessonTitles(), ElementsAre("2.1 Chords", "2.2 Progressions", "2.3 Tune"));
    // Progressions fell back to index 0 in its old module, and Chords has index 0 in the new one
    // too.
    EXPECT_EQ(lList.GetLesson({1, 1})->FallBackLesson(), 0);
    EXPECT_TRUE(lList.GetLesson({1, 0})->GetDescriptionHTML().startsWith("<img src=\"2-staff.png\"><br>"));
    EXPECT_EQ(lRead->Assets().GetAssetBytes("2-staff.png"), "picture");
}

} // namespace
} // namespace velkora
