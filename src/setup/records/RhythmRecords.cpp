/*
 * Reads and writes the body of a rhythm exercise for each lesson version. Reading takes a fixed
 * record from the stream, then what follows it, and only then applies the record to the setup.
 * That order matters because the source material and the tempo source decide which of the record's
 * fields are in use. Writing produces the same sequence and leaves out the parts that the target
 * version does not have. Version 6 records are read leniently, version 7 records strictly.
 */
#include "setup/records/RhythmRecords.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "setup/model/RhythmExSetup.h"

namespace velkora {

using enum tExSourceMaterial;
using enum tLessonVersion;
using enum tRhythmExSetupOptionFileV6;
using enum tRhythmExSetupOptionFileV7;
using enum tScoreLibOptionFileV6;
using enum tTempoSourceFileV7;

namespace {

/// With the options byte and the count of an empty list of references.
constexpr int cLeastSizeWithScores =
    tRhythmExSetupV6file::cSize + sizeof(tScoreLibOptionsFileV6) + sizeof(std::int32_t);

/// The fields that the records of both versions have.
template <class tRecord>
tRecord SharedFieldsOf(const tRhythmExSetup& aSetup)
{
    // Serves both record types because their shared members have the same names. What each version
    // stores in its own way, such as swing and patterns, is left to the caller.
    tRecord lRecord;
    lRecord.TimeSignatures = TimeSignatureSetToV6(aSetup.TimeSignatures());
    lRecord.NoteValues = tRhythmNoteValues::Of(aSetup);
    lRecord.NumBars = aSetup.BarCount();
    lRecord.NumberOfChanges = aSetup.MaxChanges();
    lRecord.Evaluation = aSetup.EvaluationLevel();
    lRecord.Tempo = aSetup.TempoFixed();
    return lRecord;
}

/// The setup has its source material and its tempo source already: they say which fields are used.
template <class tRecord>
void TakeSharedFields(tRhythmExSetup& aSetup, const tRecord& aRecord, const tStoredValues& aStored)
{
    aSetup.SetTimeSignatures(TimeSignatureSetFromV6(aRecord.TimeSignatures));
    aRecord.NoteValues.ApplyTo(aSetup);
    // The last argument says whether the setup uses the field: the bar count matters only when the
    // music does not come from the score library.
    aSetup.SetBarCount(aStored.Positive("NumBars", aRecord.NumBars, aSetup.BarCount(), !aSetup.UsesScoreLibrary()));
    aSetup.SetMaxChanges(aStored.Positive("NumberOfChanges", aRecord.NumberOfChanges, aSetup.MaxChanges(),
                                          aSetup.GetIsSettingSupported(ecsErrorCount)));
    aSetup.SetEvaluationLevel(aStored.Number("Evaluation", aRecord.Evaluation, {0, tRhythmExSetup::cMaxEvaluationLevel},
                                             aSetup.EvaluationLevel()));
    aSetup.SetTempoFixed(aStored.Positive("Tempo", aRecord.Tempo, aSetup.TempoFixed(), aSetup.GetTempo().has_value()));
}

} // namespace

// The size serves only to test a version 6 body. Version 7 tells an unknown format by its fixed
// bits and its values instead.
void tRhythmExSetup::ReadBody(tStream& aStream, tLessonVersion aLessonVersion, int aSize)
{
    if (aLessonVersion < lv70)
        ReadBodyV6(aStream, aLessonVersion, aSize);
    else
        ReadBodyV7(aStream, aLessonVersion);
}

void tRhythmExSetup::ReadBodyV6(tStream& aStream, tLessonVersion aLessonVersion, int aSize)
{
    // A version 6.0 body is the 53-byte record and nothing else. Later ones add an options byte
    // and a four-byte count, so they have at least 58 bytes.
    Check(aLessonVersion == lv60 ? aSize == tRhythmExSetupV6file::cSize : aSize >= cLeastSizeWithScores,
          "tRhythmExSetup.LoadFromStream: Course format has changed: the size of tRhythmExSetupV6file does not match "
          "what is stored in the lesson");
    // Read first because it comes first in the stream, but applied last, when the options have set
    // the source material and the tempo source.
    const auto lRecord = ReadRecord<tRhythmExSetupV6file>(aStream);
    if (aLessonVersion > lv60) {
        const tExSourceMaterial lMaterial = ReadScoreLibOptions(aStream);
        const bool lIsUsable = tStoredValues::Lenient("tRhythmExSetup.ReadScoreLibOptions")
                                   .Accepts("MelodySource", Ordinal(lMaterial), CanUseMaterial(lMaterial));
        // A material that this setup cannot use is replaced by a generated rhythm, not refused as
        // in version 7.
        SetSourceMaterial(lIsUsable ? lMaterial : esmGenRhythm);
        ReadScoreReferences(aStream, aLessonVersion);
    }
    SetAsRhythmV6file(lRecord);
}

void tRhythmExSetup::ReadBodyV7(tStream& aStream, tLessonVersion aLessonVersion)
{
    const auto lRecord = ReadRecord<tRhythmExSetupFileV7>(aStream);
    // The override sits between the record and the options, and the record's bit announces it.
    // Each read here starts where the one before it stopped, so their order is fixed.
    ReadInstrOverride(aStream, lRecord.Options[rexHasInstrOverride]);
    // The record names the source material too, and that holds.
    ReadScoreLibOptions(aStream);
    ReadScoreReferences(aStream, aLessonVersion);
    // Comes last, since the tempo source from the options byte decides whether the record's tempo
    // is in use.
    SetAsRhythmV7file(lRecord);
}

// Not const, because making the version 7 record updates the permissions.
void tRhythmExSetup::WriteBody(tStream& aStream, tLessonVersion aLessonVersion)
{
    if (aLessonVersion < lv70) {
        WriteRecord(aStream, GetAsRhythmV6file());
    } else {
        tRhythmExSetupFileV7 lRecord = GetAsRhythmV7file(aLessonVersion);
        // The bit and the override block must agree, as `ReadBodyV7` goes by the bit. Versions
        // before 7.2 do not get the block, so the bit is cleared before the record is written.
        if (aLessonVersion < lv72)
            lRecord.Options.Set(rexHasInstrOverride, false);
        WriteRecord(aStream, lRecord);
        if (lRecord.Options[rexHasInstrOverride])
            WriteInstrOverride(aStream);
    }
    // A version 6.0 body has to end with the record, because `ReadBodyV6` expects exactly that
    // size.
    if (aLessonVersion > lv60) {
        WriteScoreLibOptions(aStream);
        WriteScoreReferences(aStream, aLessonVersion);
    }
}

/// Takes the options, and answers the source material that they name.
tExSourceMaterial tRhythmExSetup::ReadScoreLibOptions(tStream& aStream)
{
    // The options are applied at once, but the material is only returned: version 6 has to test it
    // first, and version 7 ignores it.
    const auto lOptions = ReadRecord<tScoreLibOptionsFileV6>(aStream);
    SetShowAllVoices(lOptions[dexShowAllVoices]);
    SetIncEvalVoiceVolume(!lOptions[dexNoEmphasizeEvalVoice]);
    SetTempoSource(lOptions[dexUseMelodyTempo] ? tsScoreLib : tsFixed);
    SetRandomOrder(lOptions[dexRandomOrder]);
    SetFirstIsSample(lOptions[dexFirstIsSample]);
    // Two bits give four cases: both make `esmGenPitchRhythm`, rhythm alone `esmGenRhythm`, pitch
    // alone `esmGenPitch`, and neither `esmLibScore`.
    if (lOptions[dexGeneratedRhythm])
        return lOptions[dexGeneratedPitch] ? esmGenPitchRhythm : esmGenRhythm;
    return lOptions[dexGeneratedPitch] ? esmGenPitch : esmLibScore;
}

// The reverse of `ReadScoreLibOptions`. Any tempo source but `tsScoreLib` leaves its bit clear and
// so reads back as `tsFixed`. Random order with a generated rhythm gives 0x08 and 0x10, together
// 0x18.
void tRhythmExSetup::WriteScoreLibOptions(tStream& aStream) const
{
    tScoreLibOptionsFileV6 lOptions;
    lOptions.Set(dexShowAllVoices, ShowAllVoices());
    lOptions.Set(dexNoEmphasizeEvalVoice, !IncEvalVoiceVolume());
    lOptions.Set(dexUseMelodyTempo, TempoSource() == tsScoreLib);
    lOptions.Set(dexRandomOrder, RandomOrder());
    lOptions.Set(dexGeneratedRhythm, IsAnyOf(SourceMaterial(), esmGenRhythm, esmGenPitchRhythm));
    lOptions.Set(dexGeneratedPitch, IsAnyOf(SourceMaterial(), esmGenPitch, esmGenPitchRhythm));
    lOptions.Set(dexFirstIsSample, FirstIsSample());
    WriteRecord(aStream, lOptions);
}

tRhythmExSetupV6file tRhythmExSetup::GetAsRhythmV6file() const
{
    auto lRecord = SharedFieldsOf<tRhythmExSetupV6file>(*this);
    lRecord.RhythmPatterns = RhythmPatternsToV5(NvSpecialPatterns());
    lRecord.Options.Set(rexV6Ties, Ties());
    lRecord.Options.Set(rexV6ForcePercussive, fForcePercussive);
    // Both swings share one byte here, while version 7 gives each an option bit.
    lRecord.PlayInSwing = SwingToV5(Swing8th(), Swing16th());
    lRecord.Permissions = Permissions().GetAsV6file();
    return lRecord;
}

void tRhythmExSetup::SetAsRhythmV6file(const tRhythmExSetupV6file& aRecord)
{
    const auto lStored = tStoredValues::Lenient("tRhythmExSetup.SetAsRhythmV6file");
    // For a version 6.0 body nothing has set the source material or the tempo source, so those
    // that the setup already has decide which fields count.
    TakeSharedFields(*this, aRecord, lStored);
    SetNvSpecialPatterns(RhythmPatternsFromV5(aRecord.RhythmPatterns, lStored));
    SetTies(aRecord.Options[rexV6Ties]);
    fForcePercussive = aRecord.Options[rexV6ForcePercussive];
    TakeSwingV5(*this, aRecord.PlayInSwing);
    Permissions().SetAsV6file(aRecord.Permissions);
}

tRhythmExSetupFileV7 tRhythmExSetup::GetAsRhythmV7file(tLessonVersion aLessonVersion)
{
    auto lRecord = SharedFieldsOf<tRhythmExSetupFileV7>(*this);
    lRecord.Permissions = Permissions().GetAsFileV7();
    lRecord.RhythmPatterns = NvSpecialPatterns();
    lRecord.MelodySource = Ordinal(GetMelodySource());
    // The options start with their fixed bits on, and each call changes its own bit only: ties and
    // swing of eighths turn 0x03F0 into 0x03F5.
    lRecord.Options.Set(rexTies, Ties());
    lRecord.Options.Set(rexForcePercussive, fForcePercussive);
    lRecord.Options.Set(rexSwing8, Swing8th());
    lRecord.Options.Set(rexSwing16, Swing16th());
    lRecord.Options.Set(rexImitShowStaffBefore, ImitShowStaffBefore());
    // A negative instrument means that there is no override. `WriteBody` clears the bit again for
    // versions before 7.2.
    lRecord.Options.Set(rexHasInstrOverride, MidiInstEvalVoice() >= 0);
    lRecord.PermissionsV71add = PermissionsAddition(Permissions(), aLessonVersion);
    return lRecord;
}

void tRhythmExSetup::SetAsRhythmV7file(const tRhythmExSetupFileV7& aRecord)
{
    // These tests come before this method changes the setup. The shared fields and the permissions
    // are tested later, as each is taken.
    RequireSupported((aRecord.RhythmPatterns & ~cKnownRhythmPatterns) == 0, "Rhythm: Unsupported setting in Patterns");
    const tExSourceMaterial lMaterial = StoredMaterial(aRecord.MelodySource);
    RequireSupported(CanUseMaterial(lMaterial), "Rhythm: Unsupported value of MelodySource");
    // Accepts 0x03F5, but refuses 0x13F5, which has one of the upper four bits, and 0x0005, which
    // lacks the bits that are always on.
    RequireSupported(aRecord.Options.HasFixedBits(aRecord.cOptionsAlwaysOn, aRecord.cOptionsAlwaysOff),
                     "Rhythm: Unsupported Option");
    RequireSupported(aRecord.Evaluation <= cMaxEvaluationLevel, "Rhythm: Unsupported Evaluation setting");

    // Must precede `TakeSharedFields`, which asks the setup whether it uses the score library.
    SetSourceMaterial(lMaterial);
    TakeSharedFields(*this, aRecord, tStoredValues::Strict("Rhythm"));
    SetNvSpecialPatterns(aRecord.RhythmPatterns);
    SetTies(aRecord.Options[rexTies]);
    fForcePercussive = aRecord.Options[rexForcePercussive];
    SetSwing8th(aRecord.Options[rexSwing8]);
    SetSwing16th(aRecord.Options[rexSwing16]);
    SetImitShowStaffBefore(aRecord.Options[rexImitShowStaffBefore]);
    Permissions().SetAsFileV7(aRecord.Permissions);
    // Must follow `SetAsFileV7`, which replaces both sets of settings whole. In the reverse order,
    // what only the addition holds, such as `lsVoiceSoloing`, would be lost.
    Permissions().SetAsFileV71Add(aRecord.PermissionsV71add);
}

} // namespace velkora
