/*
 * Reads and writes one setup per exercise kind as a single binary block, held in a stream, a file
 * or a Base64 text. The block starts with a fixed-size mark that names its version, followed by
 * all setups in the order of `cAllExercises` and then, from `lv63` on, by their question counts.
 * Every way of loading ends in `LoadFromStream` and every way of saving in `SaveToStream`, so the
 * layout is kept in one pair of methods. The setups are created once in the constructor and
 * afterwards only filled.
 */
#include "setup/presets/CustomExSetup.h"

#include "foundation/core/Check.h"
#include "foundation/files/Files.h"
#include "foundation/files/SharedFiles.h"
#include "foundation/log/DebugLog.h"
#include "foundation/messages/Messages.h"
#include "foundation/streams/Base64.h"
#include "foundation/texts/Texts.h"
#include "library/references/LessonScoreRefList.h"
#include "library/scores/ScoreLibraryBase.h"
#include "setup/TextIds.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/ScoreLibExSetup.h"
#include "setup/records/PackedRecord.h"
#include "setup/tones/ToneDefinitionList.h"

namespace velkora {

using enum tLessonVersion;

namespace {

constexpr int cMagicSize = 16;

/// The oldest begin with their length.
constexpr std::pair<tLessonVersion, const char*> cMagics[] = {
    {lv60, "\x0BVelkora 6.0"}, {lv61, "\x0BVelkora 6.1"}, {lv63, "\x0BVelkora 6.3"},
    {lv70, "Velkora70Custm"},  {lv71, "Velkora71Custm"},  {lv72, "Velkora72Custm"},
};

// The version must have a row in `cMagics`, because the row found is used directly. Marks are
// padded with zero bytes: the one for `lv60` has twelve bytes and gets four more.
QByteArray MagicOf(tLessonVersion aLessonVersion)
{
    const auto lRow = std::ranges::find(cMagics, aLessonVersion, [](const auto& aRow) { return aRow.first; });
    return QByteArray(lRow->second).leftJustified(cMagicSize, '\0');
}

std::optional<tLessonVersion> ReadVersion(tStream& aStream)
{
    // A stream with fewer than 16 bytes left gives a shorter array, which equals no mark and so
    // counts as unknown. The bytes read are consumed either way.
    const QByteArray lMagic = aStream.read(cMagicSize);
    for (const tLessonVersion lVersion : EnumRange(lv60, lv72))
        if (lMagic == MagicOf(lVersion))
            return lVersion;
    return std::nullopt;
}

} // namespace

tCustomExSetup::tCustomExSetup(tScoreLibraryBase* aScoreLibrary)
    : fScoreLibrary(aScoreLibrary)
{
    // Filling the slot of every kind here lets the other methods use them without a null test.
    for (const tExerciseID lKind : cAllExercises)
        fExercise[lKind] = tExSetupBaseLegacy::CreateType(lKind);
}

void tCustomExSetup::Assign(const tCustomExSetup& aSource)
{
    fScoreLibrary = aSource.fScoreLibrary;
    // Copies into the setups that exist already, so pointers obtained from `Exercise` stay valid.
    // The library itself is shared, not copied.
    for (const tExerciseID lKind : cAllExercises)
        fExercise[lKind]->Assign(*aSource.fExercise[lKind]);
}

void tCustomExSetup::SetDefaultValues()
{
    for (const tExerciseID lKind : cAllExercises)
        fExercise[lKind]->SetDefaultValues();
}

bool tCustomExSetup::VerifySelectedChords()
{
    bool lAllKnown = true;
    // `&=` does not stop at the first false, so every chord setup is verified even after one has
    // failed. Setups of other types are skipped.
    for (const tExSetupPtr& lSetup : fExercise)
        if (auto* lChordSetup = dynamic_cast<tChordExSetup*>(lSetup.get()))
            lAllKnown &= lChordSetup->VerifySelectedChords();
    return lAllKnown;
}

void tCustomExSetup::RemapCustomIndexes(const tToneLibraryRemap& aRemap)
{
    for (const tExSetupPtr& lSetup : fExercise)
        if (auto* lChordSetup = dynamic_cast<tChordExSetup*>(lSetup.get()))
            lChordSetup->RemapCustomIndexes(aRemap.GetRemap(lChordSetup->ToneDefinitionType()));
}

bool tCustomExSetup::LoadFromStream(tStream& aStream)
{
    const std::optional<tLessonVersion> lVersion = ReadVersion(aStream);
    if (!lVersion)
        return false;
    // Reading may throw partway. The exception is logged and turned into false, and the setups
    // read before it keep their new content.
    try {
        ReadSetups(aStream, *lVersion);
        return true;
    } catch (const std::exception& aError) {
        gDebugInfo.Add(tDebugGroup::dgExercises, "tCustomExSetup.LoadFromStream: " + ExceptionMessage(aError));
        return false;
    }
}

void tCustomExSetup::ReadSetups(tStream& aStream, tLessonVersion aLessonVersion)
{
    // Refreshed once, before the loop, so that every setup finds its scores in the same state of
    // the library.
    if (fScoreLibrary)
        fScoreLibrary->Refresh();
    // Loading must use the same order of kinds as `SaveToStream`, since nothing here marks where
    // one setup ends and the next begins.
    for (const tExerciseID lKind : cAllExercises) {
        tExSetupBaseLegacy& lSetup = *fExercise[lKind];
        lSetup.LoadFromStream(aStream, aLessonVersion);
        AttachScores(lSetup);
        lSetup.UpdatePermissions();
        // Runs last, so that the defaults replace whatever permissions the stream held.
        lSetup.Permissions().SetDefaultValues();
    }
    // The counts form a block of their own after all setups, 16 bits each. Streams before `lv63`
    // lack it, and reading on would run past their data.
    if (aLessonVersion >= lv63)
        for (const tExerciseID lKind : cAllExercises)
            fExercise[lKind]->SetQuestionCount(ReadRecord<std::uint16_t>(aStream));
    UpgradeProgressionIDs();
}

void tCustomExSetup::AttachScores(tExSetupBaseLegacy& aSetup)
{
    auto* lScoreSetup = dynamic_cast<tScoreLibExSetup*>(&aSetup);
    if (!lScoreSetup)
        return;
    if (fScoreLibrary)
        lScoreSetup->ScoreReferenceList().PopulateScores(*fScoreLibrary);
    // Also reached without a library, so a setup whose references found nothing can still get
    // scores.
    lScoreSetup->GenerateIfNoScores();
}

/// The built-in progressions were once numbered from 0.
void tCustomExSetup::UpgradeProgressionIDs()
{
    tChordExSetup& lSetup = *fExercise[tExerciseID::excChordProg]->AsChord();
    tIntegerRemap lRemap;
    // Only an ID below the custom range that the list does not know is moved: an unknown 3 becomes
    // `cFirstCustomID` + 3. IDs that exist are left alone, which makes a repeated run harmless to
    // them.
    for (const int lID : lSetup.CheckedIDlist())
        if (lID < tToneDefinitionList::cFirstCustomID && !lSetup.GetToneDefinitionList()->Exists(lID))
            lRemap.AddMap(lID, lID + tToneDefinitionList::cFirstCustomID);
    // Applied after the loop, so the checked IDs do not change while they are being walked
    // through.
    lSetup.RemapCustomIndexes(lRemap);
}

int tCustomExSetup::SaveToStream(tStream& aStream, tLessonVersion aLessonVersion)
{
    // Older versions are refused because the question counts are written unconditionally below,
    // and `ReadSetups` expects them only from `lv63` on.
    if (!Check(InRange(aLessonVersion, lv63, lv72),
               "_WARNINTERNAL_tCustomExSetup.SaveToStream: unsupported value of LessonVersion:%s",
               cLessonVersionNames.Name(aLessonVersion)))
        return 0;
    int lSize = OSStreamWriteBytes(aStream, MagicOf(aLessonVersion));
    for (const tExerciseID lKind : cAllExercises)
        lSize += fExercise[lKind]->SaveToStream(aStream, aLessonVersion);
    for (const tExerciseID lKind : cAllExercises)
        lSize += OSStreamWriteAs<std::uint16_t>(aStream, fExercise[lKind]->QuestionCount());
    return lSize;
}

bool tCustomExSetup::LoadFromFile(const QString& aFileName, bool aQuiet)
{
    // A missing file is an ordinary answer and gives no message, even when `aQuiet` is false.
    if (!OSFileExists(aFileName))
        return false;
    const std::optional<QByteArray> lBytes = tSharedFiles::ReadAll(aFileName);
    if (!lBytes) {
        if (!aQuiet)
            OSMessageDialogOK(omtGeneral, mtError, Text(text::FileNotFound) + '\n' + aFileName);
        return false;
    }
    tMemoryStream lStream(*lBytes);
    const bool lWasRead = LoadFromStream(lStream);
    if (!lWasRead && !aQuiet)
        OSShowMessage(omtAlert, Text(text::FileNotReadable));
    return lWasRead;
}

bool tCustomExSetup::SaveToFile(const QString& aFileName, tLessonVersion aLessonVersion)
{
    tMemoryStream lStream;
    // The whole block is built in memory first. A refused version yields 0 bytes, and the file is
    // then not touched.
    return SaveToStream(lStream, aLessonVersion) > 0 && tSharedFiles::SaveAtomically(aFileName, lStream.data());
}

QString tCustomExSetup::AsBase64String()
{
    tMemoryStream lStream;
    // The version is fixed here, yet `SetAsBase64String` needs no matching argument, as it finds
    // the version in the mark.
    SaveToStream(lStream, lv71);
    return StreamToBase64(lStream);
}

bool tCustomExSetup::SetAsBase64String(const QString& aText)
{
    tMemoryStream lStream(Base64ToBytes(aText));
    return LoadFromStream(lStream);
}

} // namespace velkora
