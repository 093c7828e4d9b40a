/*
 * Checks the list of presets over several sessions of one user. The fixture keeps the user's file
 * in memory as fUserFile: Save writes the list to it, and LogIn builds a new list from the factory
 * presets and that file. Change edits the selected preset through a working setup, as a modified
 * copy beside the stored one. Tests then log in again, at times after replacing gToneLibrary or
 * altering the stored XML, and look at what came back. Pointers to presets taken before a LogIn
 * belong to the old list and have to be fetched again.
 */
#include "foundation/assets/AssetContainer.h"
#include "library/references/LessonScoreRefList.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/ScoreLibExSetup.h"
#include "setup/presets/CustomExSetupPresets.h"
#include "support/Reports.h"
#include "support/Time.h"
#include "support/User.h"
#include "support/setup/Setups.h"

namespace velkora {
namespace {

using enum tExerciseID;
using enum tLessonVersion;
using enum tToneDefinitionType;
using testing::ElementsAre;

class Presets : public test::tSetupTest {
protected:
    Presets() { LogIn(); }

    /// Reads the factory presets and the user file, as it was last saved, into a new list.
    void LogIn(tScoreLibraryBase* aScores = nullptr, tLessonVersion aVersion = lv71)
    {
        fPresets = std::make_unique<tCustomExSetupPresets>();
        fPresets->SetScoreLib(aScores);
        // The factory presets come first, because the user file refers to them by their id, both
        // for the selection and for changes made to them. The score library is set even earlier,
        // as reading may look there for missing scores.
        fPresets->LoadFromXMLStream(*gAssetContainer->GetStream(AID_FactoryPresetsXML), true);
        fPresets->ReadFromXMLnode(fUserFile->document_element(), aVersion, false);
        fPresets->PostProcessPresetLoad();
        // The callback is set last, so nothing that happens while loading can write to the user
        // file. Changes reported without aSaveImmediately are not stored until a test calls Save.
        fPresets->OnPresetsModified = [this](bool aSaveImmediately, const auto&, const auto&) {
            if (aSaveImmediately)
                Save();
        };
    }

    void Save()
    {
        const tXmlDocument lDocument = tXmlDoc::CreateXMLDoc("user");
        fPresets->WriteToXMLnode(lDocument->document_element(), lv71);
        // The document is turned into bytes and parsed again, so that what a later LogIn reads has
        // really been through the text form, with characters such as < escaped.
        fUserFile = tXmlDoc::Parse(tXmlDoc::ToBytes(*lDocument));
    }

    /// Edits the selected preset as the setup screen does, and answers it.
    tExSetupPresetPtr Change(tExerciseID aKind, const QString& aText)
    {
        const tExSetupPresetPtr lPreset = fPresets->GetSelected(aKind);
        // The kind is made active before its working setup is requested, and the list is told of
        // the edit last, when the scores that the setup may refer to have been copied into the
        // preset.
        fPresets->SetActiveExerciseID(aKind);
        const tExSetupPtr lSetup = fPresets->GetSelectedExSetup(aKind);
        Edit(*lSetup, aText);
        for (const tLibScorePtr& lScore : fScores.Scores())
            lPreset->AddCopyOfScore(*lScore);
        fPresets->DoSelectedExSetupChanged(lSetup);
        return lPreset;
    }

    // The node is a handle into fUserFile, so a test that changes it changes what the next LogIn
    // reads.
    tXmlNode StoredPreset() const { return fUserFile->document_element().child("preset"); }

    QStringList UserTitles(tExerciseID aKind) const
    {
        QStringList lTitles;
        for (const tExSetupPresetPtr& lPreset : fPresets->PresetsOf(aKind))
            if (!lPreset->IsFactory())
                lTitles << lPreset->Title();
        return lTitles;
    }

    tXmlDocument fUserFile = tXmlDoc::CreateXMLDoc("user");
    std::unique_ptr<tCustomExSetupPresets> fPresets;
};

TEST_F(Presets, EachKindHasOneDefaultAndAHandfulFromTheFactory)
{
    for (const tExerciseID lKind : cAllExercises) {
        const auto lPresets = fPresets->PresetsOf(lKind);
        EXPECT_GE(lPresets.size(), 5);
        EXPECT_EQ(std::ranges::count_if(lPresets, &tExSetupPreset::IsFactoryDefault), 1);
        // The front preset is the one preset allowed to equal itself: each of the others must
        // differ from the default setup.
        for (const tExSetupPresetPtr& lPreset : lPresets)
            EXPECT_EQ(lPreset->ExSetup()->IsEqual(*lPresets.front()->ExSetup()), lPreset == lPresets.front())
                << lPreset->Title().toStdString();
    }
    // The default preset is the kind's own default setup, which the factory's presets do not repeat.
    EXPECT_TRUE(fPresets->GetDefault(excRhythmRead)->ExSetup()->IsEqual(*Setup(excRhythmRead)));
    // Empty here means without presets of the user, since the factory presets are there.
    EXPECT_TRUE(fPresets->IsEmpty());
    EXPECT_EQ(gToneLibrary->GetToneDefinitionList(tdtChordProgression)->Count(), 35);
}

TEST_F(Presets, FactoryTitlesComeFromTheLanguage)
{
    const tExSetupPresetPtr lPreset = fPresets->GetFactory(excIntvalComp, "fi2");
    lPreset->SetTitle("Sekunden");
    fPresets->CopyFactoryPresetTitlesToClipboard();
    // The line breaks around the entry pin a whole line of the form number=title, so a longer
    // title that merely contains this text would not pass.
    EXPECT_TRUE(test::User().Clipboard.contains("\n2502=Sekunden\n"));
    fPresets->LoadFactoryTitlesLanguage();
    EXPECT_EQ(lPreset->Title(), "Seconds and thirds");
}

TEST_F(Presets, OnlyWhatDiffersFromTheFactoryIsWritten)
{
    Save();
    // With nothing changed or selected, no preset element is written at all.
    EXPECT_TRUE(StoredPreset().empty());

    fPresets->SetSelected(excIntvalComp, fPresets->GetFactory(excIntvalComp, "fi3"));
    Save();
    // Choosing another factory preset takes one element without children: the choice is stored,
    // but not the setup, which the factory already has.
    EXPECT_TRUE(StoredPreset().first_child().empty());
    EXPECT_TRUE(StoredPreset().next_sibling().empty());
    LogIn();
    EXPECT_EQ(fPresets->GetSelected(excIntvalComp)->FactoryID(), "fi3");
}

TEST_F(Presets, ChangesLiveInAModifiedCopyUntilSavedOrDropped)
{
    int lStateChanges = 0;
    fPresets->OnSelectedModifiedChanged = [&](const auto&) { ++lStateChanges; };
    EXPECT_TRUE(Change(excChordId, "questions=20")->IsModified());
    EXPECT_FALSE(Change(excChordId, "questions=15")->IsModified());
    Change(excChordId, "questions=20");
    Change(excChordId, "questions=25");
    // Three changes of state come from four edits: modified at 20, unmodified on returning to the
    // default 15, and modified again at 20. Going on to 25 leaves the state as it is and must not
    // call the handler.
    EXPECT_EQ(lStateChanges, 3);

    Save();
    LogIn();
    const tExSetupPresetPtr lDefault = fPresets->GetSelected(excChordId);
    EXPECT_EQ(lDefault->TitleCheckModified(), "Default (modified)");
    // The preset itself still has its 15 questions after loading. The 25 are in the working setup,
    // which is what an exercise would use.
    EXPECT_EQ(lDefault->ExSetup()->QuestionCount(), 15);
    fPresets->SetActiveExerciseID(excChordId);
    const tExSetupPtr lWorking = fPresets->GetSelectedExSetup(excChordId);
    EXPECT_EQ(lWorking->QuestionCount(), 25);
    EXPECT_EQ(lWorking->CustomizedPresetAnalytics(), "default*:Default");
    EXPECT_EQ(lWorking->CustomizedPresetTitle(), "Major & Minor - Ascending & Descending");

    fPresets->SetSelected(excChordId, fPresets->NewPreset(excChordId));
    // Selecting another preset drops the modified copy of the one that was left.
    EXPECT_FALSE(lDefault->IsModified());
}

TEST_F(Presets, SavingRenamingAndRemovingReachTheUserFile)
{
    // Three presets are saved: the first from the modified default, the second from the default,
    // the third from the first. The third is then selected and gets the blues scale in place. No
    // Save is called, so each of these steps has to store itself.
    const tExSetupPresetPtr lFirst = fPresets->SavePresetAs(Change(excMelodyDict, "tones=9"));
    fPresets->SavePresetAs(fPresets->GetDefault(excMelodyDict));
    fPresets->SetSelected(excMelodyDict, fPresets->SavePresetAs(lFirst));
    fPresets->SavePreset(Change(excMelodyDict, "scale=blues"));
    fPresets->RenamePreset(lFirst, "Nine <tones>");
    LogIn();
    // A copy is placed right after the preset it was made from, which puts the third before the
    // second. The brackets in the new name also test the escaping in XML.
    EXPECT_THAT(UserTitles(excMelodyDict), ElementsAre("Nine <tones>", "My preset 3", "My preset 2"));
    EXPECT_TRUE(fPresets->GetSelected(excMelodyDict)->ExSetup()->IsEqual(*Setup(excMelodyDict, "tones=9 scale=blues")));
    EXPECT_FALSE(fPresets->GetDefault(excMelodyDict)->IsModified());

    fPresets->RemovePreset(fPresets->GetSelected(excMelodyDict));
    LogIn();
    EXPECT_THAT(UserTitles(excMelodyDict), ElementsAre("Nine <tones>", "My preset 2"));
    // Removing the selected preset makes the default of that kind the selection again.
    EXPECT_TRUE(fPresets->GetSelected(excMelodyDict)->IsFactoryDefault());
}

TEST_F(Presets, AQueryActsOnlyOnAPresetThatIsStillThere)
{
    tExSetupPresetPtr lSaved;
    // The typed texts answer the three queries in turn. The last two answers come too late and
    // must have no effect.
    test::User().TypedTexts = {"Mine", "Gone", "Too late"};
    fPresets->SavePresetAsQuery(Change(excScaleId, "play=up"), [&](const auto& aPreset) { lSaved = aPreset; });
    // The answer to a query arrives later, when Settle lets pending work run. That leaves time
    // below to remove the preset and even the whole list, after which neither callback may be
    // called.
    test::Settle();
    ASSERT_EQ(fPresets->GetSelected(excScaleId), lSaved);
    EXPECT_EQ(xml::Attribute(StoredPreset(), "title"), "Mine");

    fPresets->RenamePresetQuery(lSaved, [] { ADD_FAILURE(); });
    fPresets->RemovePreset(lSaved);
    fPresets->SavePresetAsQuery(fPresets->GetDefault(excScaleId), [](const auto&) { ADD_FAILURE(); });
    fPresets.reset();
    test::Settle();
}

TEST_F(Presets, CustomChordsTravelToAnotherInstallation)
{
    gToneLibrary->GetToneDefinitionList(tdtChord)->SetCustomChord(256, test::Definition("Quartal", {60, 65, 70}));
    fPresets->SavePresetAs(Change(excChordId, "items=maj,Quartal"));
    Change(excChordId, "items=min,Quartal");
    Save();

    gToneLibrary = std::make_unique<tToneLibrary>();
    // Here the id 256 is already taken by another chord, so the preset's own chord cannot simply
    // be put back under its old number.
    gToneLibrary->GetToneDefinitionList(tdtChord)->SetCustomChord(256, test::Definition("Cluster", {60, 61, 62}));
    LogIn();
    EXPECT_EQ(fPresets->Items().back()->ExSetup()->AsChord()->GetAutoTitleMain(), "Major & Quartal");
    // The chord that came along is listed as 40960 and not as 256, which means Cluster in this
    // library. The modified copy must be renumbered just like the saved preset.
    EXPECT_THAT(fPresets->GetDefault(excChordId)->ExSetupGetActive()->AsChord()->CheckedIDlist(),
                ElementsAre(1, 40960));

    // Saving once more shows that the renumbered chord is written with its definition, as the next
    // library starts without it.
    Save();
    gToneLibrary = std::make_unique<tToneLibrary>();
    LogIn();
    EXPECT_EQ(fPresets->GetDefault(excChordId)->ExSetupGetActive()->AsChord()->GetAutoTitleMain(), "Minor & Quartal");
}

TEST_F(Presets, TonesOfAnotherKindAreLeftOutButThePresetIsKept)
{
    gToneLibrary->GetToneDefinitionList(tdtChord)->SetCustomChord(256, test::Definition("Quartal", {60, 65, 70}));
    fPresets->SavePresetAs(Change(excChordId, "items=maj,Quartal"));
    Save();
    QByteArray lTones = QByteArray::fromBase64(xml::Text(StoredPreset().child("toneslib")).toLatin1());
    // The first byte tells the type of the tones. It is checked before it is replaced, since
    // otherwise the test could spoil some other value and pass for the wrong reason.
    ASSERT_EQ(lTones.at(0), static_cast<char>(Ordinal(tdtChord)));
    lTones[0] = static_cast<char>(Ordinal(tdtScale));
    xml::SetText(StoredPreset().child("toneslib"), QString::fromLatin1(lTones.toBase64()));

    test::ExpectReport("tones of type");
    LogIn();
    EXPECT_THAT(UserTitles(excChordId), ElementsAre("My preset 1"));
    // Chords labelled as scales must not end up in the list of scales. The preset stays, without
    // its tones.
    EXPECT_EQ(gToneLibrary->GetToneDefinitionList(tdtScale)->CustomTones().size(), 0u);
}

TEST_F(Presets, AModifiedFactoryPresetIsTitledAsItsElementSays)
{
    fPresets->SetSelected(excIntvalComp, fPresets->GetFactory(excIntvalComp, "fi2"));
    Change(excIntvalComp, "questions=50");
    Save();
    // The title is changed in the stored element and not through the list, so a Save before the
    // LogIn would overwrite it.
    xml::SetAttribute(StoredPreset(), "title", "Sekunden und Terzen");
    LogIn();
    const tExSetupPresetPtr lPreset = fPresets->GetFactory(excIntvalComp, "fi2");
    EXPECT_TRUE(lPreset->IsModified());
    EXPECT_EQ(lPreset->Title(), "Sekunden und Terzen");
}

TEST_F(Presets, ADeletedChordLeavesThePresetsThatUsedIt)
{
    const tToneDefinitionListPtr lChords = gToneLibrary->GetToneDefinitionList(tdtChord);
    lChords->SetCustomChord(256, test::Definition("Quartal", {60, 65, 70}));
    const tExSetupPresetPtr lPreset = Change(excChordId, "items=maj,min,Quartal");
    lChords->Delete(256, false);
    EXPECT_FALSE(fPresets->VerifySelectedChords(excChordId));
    // Without the deleted chord the modified copy has major and minor left, which is the default
    // selection. It no longer differs from its preset and so is given up. The first check answers
    // false because it removed something, the second true.
    EXPECT_FALSE(lPreset->IsModified());
    EXPECT_TRUE(fPresets->VerifySelectedChords(excChordId));
}

TEST_F(Presets, ScoresTravelWithThePresetAndWithItsClone)
{
    const tExSetupPresetPtr lOriginal = fPresets->SavePresetAs(Change(excMelodyRead, "score=Duet split=2 keys=D"));
    fPresets->ClonePreset(lOriginal);
    // With the original removed and no library passed to LogIn, the scores can come from nowhere
    // but the clone's own element.
    fPresets->RemovePreset(lOriginal);
    LogIn();

    const tExSetupPresetPtr lClone = fPresets->Items().back();
    EXPECT_EQ(lClone->Title(), "My preset 1 (copy)");
    EXPECT_TRUE(lClone->ExSetup()->IsEqual(*Setup(excMelodyRead, "score=Duet split=2 keys=D")));
    EXPECT_EQ(lClone->ExSetup()->AsScoreLib()->ScoreReferenceList()[1].Score()->Title(), "Duet");
}

TEST_F(Presets, LostScoresAreTakenFromTheUsersLibraryOrGivenUp)
{
    fPresets->SavePresetAs(Change(excRhythmRead, "score=Solo"));
    // Takes the scores out of the stored preset and leaves the references to them, so the first
    // LogIn has to find them in the library it is given.
    StoredPreset().remove_child("scorelib");
    LogIn(&fScores);
    EXPECT_TRUE(tExSetupBaseLegacy::ExSetupHasScores(fPresets->Items().back()->ExSetup().get()));

    LogIn();
    // With no library either, the preset is kept but goes back to generated rhythms, and the user
    // is told once.
    EXPECT_EQ(fPresets->Items().back()->ExSetup()->AsScoreLib()->GetMelodySource(), tMelodySource::msGeneratedRhythm);
    EXPECT_EQ(test::User().TakeMessages().size(), 1);
}

TEST_F(Presets, ADamagedElementCostsNoOtherPreset)
{
    fPresets->SetSelected(excIntvalComp, fPresets->GetFactory(excIntvalComp, "fi2"));
    Change(excIntvalComp, "questions=50");
    fPresets->NewPreset(excChordId);
    fPresets->NewPreset(excChordId);
    Save();
    // The first element is the modified factory preset and the next one the first new preset. The
    // damaged user preset is lost, while the factory preset loses its changes alone and shows its
    // own four intervals again. The preset after them is read as usual.
    xml::SetText(StoredPreset().child("base64"), "AAAA");
    xml::SetText(StoredPreset().next_sibling().child("base64"), "AAAA");
    LogIn();
    EXPECT_THAT(UserTitles(excChordId), ElementsAre("My preset 2"));
    const tExSetupPresetPtr lFactory = fPresets->GetFactory(excIntvalComp, "fi2");
    EXPECT_THAT(lFactory->ExSetupGetActive()->AsChord()->CheckedIDlist(), ElementsAre(1, 2, 3, 4));
    EXPECT_FALSE(lFactory->IsModified());
}

TEST_F(Presets, AToneListCutShortIsReportedWithItsStepAndPlaceAndCostsItsPreset)
{
    fPresets->NewPreset(excChordId);
    Save();
    const QByteArray lType(1, static_cast<char>(Ordinal(Setup(excChordId)->ToneDefinitionType())));
    tXmlNode lPreset = StoredPreset();
    lPreset.remove_child("toneslib");
    // Counted after the old element is removed and before the new one is added, so the count
    // equals the zero-based place of the new element, which the report has to name.
    const int lPlace = static_cast<int>(std::distance(lPreset.children().begin(), lPreset.children().end()));
    xml::AddChild(lPreset, "toneslib", QString::fromLatin1(lType.toBase64()));
    test::ExpectReport(QString("tExSetupPreset.ReadFromXMLnode: DebugStep:5 lDebugStepLoop:%1").arg(lPlace));
    LogIn();
    EXPECT_THAT(UserTitles(excChordId), testing::IsEmpty());
}

TEST_F(Presets, ThoseOfVersionSevenZeroForceNothing)
{
    fPresets->SavePresetAs(Change(excChordId, "piano=on"));
    // The file is read as if it were of version 7.0. The piano was forced on when saved, yet it
    // comes back enabled for the user.
    LogIn(nullptr, lv70);
    EXPECT_TRUE(fPresets->Items().back()->ExSetup()->Permissions().GetEnabled(lsPiano));
}

} // namespace
} // namespace velkora
