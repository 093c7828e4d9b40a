/*
 * Turns chord exercise setups into the stored records of lesson files and back, in one layout for
 * versions before lv70 and another from lv70 on. ReadBody and WriteBody handle the list of checked
 * IDs first, then choose the layout by lesson version and hand over to the matching Get or Set
 * method. Both Set methods share TakeFields for what the layouts have in common. The older path
 * reads with lenient tStoredValues, the newer one with strict ones after RequireKnownValues has
 * gone over the raw bytes. An instrument override can follow the newer record only.
 */
#include "setup/records/ChordRecords.h"

#include "foundation/core/Check.h"
#include "setup/model/ChordExSetup.h"

namespace velkora {

using enum tChordExSetupOption;
using enum tChordExSetupOptionFileV7;
using enum tLessonVersion;
using enum tPlayMethodFileV6;

namespace {

constexpr auto cLastCombination = tPlayCombinationFileV6::poHarmForw;
// Root selections after this one have no stored form: both Get methods test for them before they
// build a record, and both Set paths take it as the upper limit.
constexpr auto cLastStoredRootSelection = tChordRootOptions::crRootOfKey;
constexpr auto cLastVoicing = tChordVoicingFileV6::cvOpen;
constexpr auto cLastProgressionVoicing = tChordProgVoicingFileV5::cpvRandomInversion;
constexpr auto cLastCommonToneType = tCommonToneOptionsFileV6::ctolNearbyTones;

constexpr auto cOptionsOfV6 = tChordExSetupOptions::Range(olCommonTone, olChordProg_Remove5th);
/// The bits of the options word that version 6 set aside for further options.
constexpr std::uint32_t cReservedOptionsV6 = 0x1FFF0;

// Model options and file flags are separate enums, so each shared option needs a pair here. The
// same table drives writing and reading; an option without a pair is neither stored nor set from
// the file.
constexpr std::pair<tChordExSetupOption, tChordExSetupOptionFileV7> cOptionsOfV7[] = {
    {olCommonTone, cxoV7CommonTone},
    {olChordProg_AddDeepRoot, cxoV7ChordProg_AddDeepRoot},
    {olIntvComp_ShowIntervalNames, cxoV7IntvComp_ShowIntervalNames},
    {olChordProg_Remove5th, cxoV7ChordProg_Remove5th},
    {olRandomFirstIsRoot, cxoV7Random_FirstIsRoot},
};

tChordPlayFields PlayFieldsOf(const tChordExSetup& aSetup)
{
    return {static_cast<std::uint8_t>(aSetup.PlayMethodSet().Bits()), static_cast<std::uint8_t>(aSetup.AscendingMode()),
            static_cast<std::uint8_t>(aSetup.DescendingMode())};
}

tChordShapeFields ShapeFieldsOf(const tChordExSetup& aSetup, const tStoredToneRange& aToneRange)
{
    return {static_cast<std::uint8_t>(aSetup.ChordVoicing()), static_cast<std::uint8_t>(aSetup.ChordProg_Voicing()),
            aToneRange, static_cast<std::uint8_t>(aSetup.CommonToneType()),
            static_cast<std::uint8_t>(aSetup.CommonToneSemitones())};
}

/// All but the range, whose codes differ between the versions.
void TakeFields(tChordExSetup& aSetup, const tChordPlayFields& aPlay, const tChordShapeFields& aShape,
                const tStoredValues& aStored)
{
    // The mask drops stored bits outside pcHarmonic to pcRandom, in both versions;
    // RequireKnownValues leaves PlayStyle to this step.
    aSetup.SetPlayMethodSet(tPlayStyleSet::FromBits(aPlay.PlayStyle) & tPlayStyleSet::Range(pcHarmonic, pcRandom));
    aSetup.SetPlayMethodOption(
        pcAscending, aStored.Choice("AscendingMode", aPlay.AscendingMode, cLastCombination, aSetup.AscendingMode()));
    aSetup.SetPlayMethodOption(pcDescending, aStored.Choice("DescendingMode", aPlay.DescendingMode, cLastCombination,
                                                            aSetup.DescendingMode()));
    aSetup.SetChordVoicing(aStored.Choice("ChordVoicing", aShape.ChordVoicing, cLastVoicing, aSetup.ChordVoicing()));
    aSetup.SetChordProg_Voicing(aStored.Choice("ChordProg_Voicing", aShape.ChordProg_Voicing, cLastProgressionVoicing,
                                               aSetup.ChordProg_Voicing()));
    aSetup.SetCommonToneType(
        aStored.Choice("CommonToneOption", aShape.CommonToneOption, cLastCommonToneType, aSetup.CommonToneType()));
    aSetup.SetCommonToneSemitones(aShape.SemitonesDifference);
}

// Judges the raw bytes before SetAsChordV7file changes the setup. Some of them are later cast
// straight to an enum, such as ChordRootSelection and PlayTonicType, so a new cast there needs a
// limit here.
void RequireKnownValues(const tChordExSetupFileV7& aRecord)
{
    // The first entry covers both play modes, since the larger of two values is within the limit
    // exactly when both are.
    const std::pair<const char*, bool> lFields[] = {
        {"AscendingMode",
         std::max(aRecord.Play.AscendingMode, aRecord.Play.DescendingMode) <= Ordinal(cLastCombination)},
        {"RootNKey", aRecord.RootNkey <= Ordinal(tRootNKeyFileV7::rnkSpecificRoot)},
        {"KeySignCycle", aRecord.RootsNkeySettings.KeySignCycle <= Ordinal(tKeySignCycleFileV6::ksCyclicCCW)},
        {"ChordRootSelection", aRecord.RootsNkeySettings.ChordRootSelection <= Ordinal(cLastStoredRootSelection)},
        {"TonicType", aRecord.PlayTonicType <= Ordinal(tTonicType::tncScale)},
        {"Chord voicing", aRecord.Shape.ChordVoicing <= Ordinal(cLastVoicing)},
        {"Chord progression voicing", aRecord.Shape.ChordProg_Voicing <= Ordinal(cLastProgressionVoicing)},
        {"Common tone option", aRecord.Shape.CommonToneOption <= Ordinal(cLastCommonToneType)},
        {"tempo setting", aRecord.Tempo == 0},
    };
    RequireSupportedValues("Chord", lFields);
    // An options word of 0xF001 passes, with the four high bits set and bits 7 to 10 clear; 0x0001
    // and 0xF081 do not.
    RequireSupported(aRecord.Options.HasFixedBits(aRecord.cOptionsAlwaysOn, aRecord.cOptionsAlwaysOff),
                     "Chord: Unsupported Option");
    RequireSupported(aRecord.ExtraNotUsed == 0, "Chord: Unsupported setting");
}

} // namespace

void tChordExSetup::ReadBody(tStream& aStream, tLessonVersion aLessonVersion, int /*aSize*/)
{
    std::vector<int> lIDs;
    // The count is 16 bits wide and comes before the IDs; a count of 0 skips the loop and passes
    // on an empty list.
    for (int lLeft = ReadRecord<std::uint16_t>(aStream); lLeft > 0; --lLeft)
        lIDs.push_back(ReadRecord<std::uint16_t>(aStream));
    SetCheckedIDlist(lIDs);

    if (aLessonVersion < lv70) {
        SetAsChordV6file(ReadRecord<tChordExSetupV6file>(aStream));
        return;
    }
    const auto lRecord = ReadRecord<tChordExSetupFileV7>(aStream);
    SetAsChordV7file(lRecord);
    // The flag in the record tells ReadInstrOverride whether override data follow; the older
    // layout has returned above and has none.
    ReadInstrOverride(aStream, lRecord.Options[cxoV7HasInstrOverride]);
}

void tChordExSetup::WriteBody(tStream& aStream, tLessonVersion aLessonVersion)
{
    OSStreamWriteAs<std::uint16_t>(aStream, fCheckedIDlist.size());
    for (const int lID : fCheckedIDlist)
        OSStreamWriteAs<std::uint16_t>(aStream, lID);

    if (aLessonVersion < lv70) {
        WriteRecord(aStream, GetAsChordV6file());
        return;
    }
    tChordExSetupFileV7 lRecord = GetAsChordV7file();
    // Below lv72 no override is written. The flag is cleared before the record goes out, because
    // the reader takes it as the sign that override data follow, and the test below uses the same
    // flag.
    if (aLessonVersion < lv72)
        lRecord.Options.Set(cxoV7HasInstrOverride, false);
    WriteRecord(aStream, lRecord);
    if (lRecord.Options[cxoV7HasInstrOverride])
        WriteInstrOverride(aStream);
}

tChordExSetupV6file tChordExSetup::GetAsChordV6file() const
{
    Check(fChordRootSelection <= cLastStoredRootSelection,
          "tChordExSetup.GetAsChordV6file: fChordRootSelection out of range");
    // The chord record has no flag for this, unlike moV6NoTransposition in the melody record, so
    // the value cannot be stored in this layout.
    Check(RootNKey() != tRootNKeyFileV7::rnkNoTranspose, "tChordExSetup.GetAsChordV6file: unsupported fRootNKey:%d",
          RootNKey());

    tChordExSetupV6file lRecord;
    lRecord.Play = PlayFieldsOf(*this);
    lRecord.RootNkey = RootNKeyToV6(RootNKey());
    lRecord.RootsNkeySettings = KeySettingsToV6(*this);
    // Must come after the assignment above, which replaces the whole struct, this member included.
    lRecord.RootsNkeySettings.ChordRootSelection = Ordinal(fChordRootSelection);
    lRecord.Playtonic = TonicToV6(fPlayTonicEnabled, fPlayTonicType);
    lRecord.Shape = ShapeFieldsOf(*this, ToneRangeToV6(ToneRangeOption(), fCustomToneRange));
    lRecord.Permissions = Permissions().GetAsV6file();
    // The result of Check is itself the flag value: an option within cOptionsOfV6 is stored as
    // set, and one outside it is left unset if Check returns.
    for (const tChordExSetupOption lOption : fOptions)
        lRecord.Options.Set(lOption,
                            Check(cOptionsOfV6.Contains(lOption),
                                  "_WARNINTERNAL_tChordExSetup.GetChordOptionsV6: unsupported lOption:%d", lOption));
    return lRecord;
}

void tChordExSetup::SetAsChordV6file(const tChordExSetupV6file& aRecord)
{
    const auto lStored = tStoredValues::Lenient("tChordExSetup.SetAsChordV6file");
    TakeFields(*this, aRecord.Play, aRecord.Shape, lStored);
    TakeKeySettingsV6(*this, aRecord.RootsNkeySettings, aRecord.RootNkey, lStored);
    fChordRootSelection = lStored.Choice("ChordRootSelection", aRecord.RootsNkeySettings.ChordRootSelection,
                                         cLastStoredRootSelection, fChordRootSelection);
    TakeTonicV6(*this, aRecord.Playtonic, lStored);
    // The option is set first because CheckedCustomRange, in the next statement, is given the new
    // one.
    SetToneRangeOption(ToneRangeOptionFromV6(aRecord.Shape.ToneRange, ToneRangeOption(), lStored));
    fCustomToneRange = CheckedCustomRange(aRecord.Shape.ToneRange.Custom, ToneRangeOption(), lStored);

    fOptions = tChordExSetupOptions::FromBits(aRecord.Options.Word) & cOptionsOfV6;
    // Each reserved bit is reported on its own. For a word of 0x25, bits 0 and 2 become options,
    // while bit 5 is masked out of fOptions and reported here.
    for (const auto lUnknown : tChordExSetupOptions::FromBits(aRecord.Options.Word & cReservedOptionsV6))
        Fail("_WARNINTERNAL_tChordExSetup.SetChordOptionsV6: unsupported lOptionV6:%d", lUnknown);
    Permissions().SetAsV6file(aRecord.Permissions);
}

tChordExSetupFileV7 tChordExSetup::GetAsChordV7file()
{
    RequireSupported(fChordRootSelection <= cLastStoredRootSelection, "Chord: Unsupported value of ChordRootSelection");

    tChordExSetupFileV7 lRecord;
    lRecord.Permissions = Permissions().GetAsFileV7();
    lRecord.Play = PlayFieldsOf(*this);
    lRecord.RootNkey = Ordinal(RootNKey());
    lRecord.RootsNkeySettings = KeySettingsToV7(*this);
    lRecord.RootsNkeySettings.ChordRootSelection = Ordinal(fChordRootSelection);
    lRecord.PlayTonicType = Ordinal(fPlayTonicType);
    lRecord.Shape = ShapeFieldsOf(*this, ToneRangeToV7(ToneRangeOption(), fCustomToneRange));
    for (const auto& [lOption, lFlag] : cOptionsOfV7)
        lRecord.Options.Set(lFlag, GetOption(lOption));
    lRecord.Options.Set(cxoV7PlayTonic, fPlayTonicEnabled);
    // Any instrument number from 0 up counts as an override; WriteBody may clear the flag again
    // for versions before lv72.
    lRecord.Options.Set(cxoV7HasInstrOverride, MidiInstEvalVoice() >= 0);
    lRecord.Options.Set(cxoV7NewKeyEachQuestion, NewKeyEachQuestion());
    lRecord.PermissionsV71add = Permissions().GetAsFileV71AddChord();
    return lRecord;
}

void tChordExSetup::SetAsChordV7file(const tChordExSetupFileV7& aRecord)
{
    RequireKnownValues(aRecord);
    const auto lStored = tStoredValues::Strict("Chord");
    TakeFields(*this, aRecord.Play, aRecord.Shape, lStored);
    TakeKeySettingsV7(*this, aRecord.RootsNkeySettings, aRecord.RootNkey);
    fChordRootSelection = static_cast<tChordRootOptions>(aRecord.RootsNkeySettings.ChordRootSelection);
    fPlayTonicType = static_cast<tTonicType>(aRecord.PlayTonicType);
    SetToneRangeOption(ToneRangeOptionFromV7(aRecord.Shape.ToneRange));
    fCustomToneRange = CheckedCustomRange(aRecord.Shape.ToneRange.Custom, ToneRangeOption(), lStored);

    // Goes through just the options with a pair in the table, whereas the older layout replaces
    // the whole set. cxoV7HasInstrOverride is left to ReadBody, which has the stream that the
    // override data come from.
    for (const auto& [lOption, lFlag] : cOptionsOfV7)
        SetOption(lOption, aRecord.Options[lFlag]);
    fPlayTonicEnabled = aRecord.Options[cxoV7PlayTonic];
    SetNewKeyEachQuestion(aRecord.Options[cxoV7NewKeyEachQuestion]);
    Permissions().SetAsFileV7(aRecord.Permissions);
    Permissions().SetAsFileV71AddChord(aRecord.PermissionsV71add);
}

} // namespace velkora
