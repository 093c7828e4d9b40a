/*
 * Converts melody exercise setups to and from stored records, with one layout before lv70 and
 * another from then on. The numeric pitch fields and the custom scale pass through shared helpers,
 * which ask the setup what it generates to decide whether a stored value matters. The source
 * material, tempo source and generated type must therefore be in place before the values that
 * depend on them are taken. Older records are read leniently; newer ones go through
 * RequireKnownValues and strict tStoredValues. The newer layout keeps the custom scale after the
 * record, and score references close the body in both.
 */
#include "setup/records/MelodyRecords.h"

#include "foundation/core/Lists.h"
#include "music/keys/PredefinedTones.h"
#include "music/notes/Accidental.h"
#include "setup/model/MelodyExSetup.h"

namespace velkora {

using enum tExSourceMaterial;
using enum tFirstLastToneLimits;
using enum tLessonVersion;
using enum tMelodyGeneratedTypeFileV6;
using enum tMelodyOptionFileV6;
using enum tMelodyOptionFileV7;
using enum tRootNKeyFileV7;
using enum tTempoSourceFileV7;

namespace {

constexpr std::uint8_t cAnyDegree = 0xFF;
constexpr std::uint8_t cRootDegree = 0b00001;
// Bit 0 stands for the first degree, so bits 0, 2 and 4 are degrees 1, 3 and 5.
constexpr std::uint8_t cTriadDegrees = 0b10101;

struct tEndDegrees {
    std::uint8_t Start;
    std::uint8_t End;

    bool operator==(const tEndDegrees&) const = default;
};

// Row order is the order of tFirstLastToneLimits, as GetAsMelodyV7file indexes by it and
// ToneLimitsOf casts a row number back to it. Each row leaves one end of the melody free.
constexpr tEnumArray<fltLastTone135, tEndDegrees> cEndDegrees{{{
    {cRootDegree, cAnyDegree},
    {cTriadDegrees, cAnyDegree},
    {cAnyDegree, cRootDegree},
    {cAnyDegree, cTriadDegrees},
}}};

/// The mode whose tonic lies on each semitone of C major.
constexpr int cSemitoneToScaleMode[cSemitonesPerOctave] = {0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6};

/// Patterns 5 and 6 are made of 32nd notes.
constexpr tRhythmPatternSet cMelodyPatterns = 0b1001'1111;
// Used on raw bits of the newer layout, which still stores time signatures in version 6 codes.
constexpr tEnumSet cMelodyMetres{tTimeSignatureFileV6::tsV6_3_4, tTimeSignatureFileV6::tsV6_4_4,
                                 tTimeSignatureFileV6::tsV6_6_8};

// Notes may run from 16ths to whole notes, plain rests only up to halves, and dotted or triplet
// values of either kind from eighths to halves. Empty sets pass.
bool HasMelodyValuesOnly(const tMelodyNoteValues& aValues)
{
    using enum tNoteValueFileV6;
    using tStoredSet = tEnumSet<tNoteValueFileV6>;
    const auto lWithin = [](int aBits, tNoteValueFileV6 aShortest, tNoteValueFileV6 aLongest) {
        return tStoredSet::Range(aShortest, aLongest).ContainsAll(tStoredSet::FromBits(aBits));
    };
    const auto& [lNotes, lDottedNotes, lTripletNotes] = aValues.Notes;
    const auto& [lRests, lDottedRests, lTripletRests] = aValues.Rests;
    // The dotted and triplet sets share their limits, so merging them with OR tests all four at
    // once: a bit out of range in one of them stays visible in the union.
    return lWithin(lNotes, nvV616th, nvV6Whole) && lWithin(lRests, nvV616th, nvV6Half)
           && lWithin(lDottedNotes | lTripletNotes | lDottedRests | lTripletRests, nvV6Eighth, nvV6Half);
}

void RequireKnownValues(const tMelodyExSetupFileV7& aRecord, bool aIsUsableSource, tLessonVersion aLessonVersion)
{
    // Before lv72 both ends of the allowed range are cNoInstrument, so that is the single value
    // accepted; from lv72 on, the range reaches up to 127.
    const int lHighestProgram = aLessonVersion >= lv72 ? INT8_MAX : aRecord.cNoInstrument;
    const std::pair<const char*, bool> lFields[] = {
        {"TonicType", aRecord.PlayTonicType <= Ordinal(tTonicType::tncScale)},
        {"TempoSource", aRecord.TempoSource <= Ordinal(tsFixed)},
        {"MelodySource", aIsUsableSource},
        {"RootNKey", aRecord.RootNkey <= Ordinal(rnkSpecificRoot)},
        {"KeySignCycle", aRecord.RootsNkeySettings.KeySignCycle <= Ordinal(tKeySignCycleFileV6::ksCyclicCCW)},
        {"ChordRootSelection", aRecord.RootsNkeySettings.ChordRootSelection == 0},
        {"Generated Type", aRecord.Pitch.GeneratedType <= Ordinal(mgtCustomScale)},
        {"Evaluation setting", aRecord.Evaluation == 0},
        {"Instrument setting for Evaluated voice",
         InRange<int>(aRecord.EvaluatedInstrument, aRecord.cNoInstrument, lHighestProgram)},
        {"Instrument setting for Accompaniment voice(s)", aRecord.AccompanimentInstrument == aRecord.cNoInstrument},
    };
    RequireSupportedValues("Melody", lFields);
    RequireSupported(aRecord.Options.HasFixedBits(aRecord.cOptionsAlwaysOn, aRecord.cOptionsAlwaysOff),
                     "Melody: Unsupported Option");
    RequireSupported(HasMelodyValuesOnly(aRecord.NoteValues), "Melody: Unsupported Note value");
    RequireSupported((aRecord.RhythmPatterns & ~cMelodyPatterns) == 0, "Melody: Unsupported setting in Patterns");
    RequireSupported((aRecord.TimeSignatures & ~cMelodyMetres.Bits()) == 0, "Melody: Unsupported Time Signature");
}

// Start 0xFF with end 0b10101 is found at index 3, fltLastTone135. Limits at both ends fail the
// first test; 0xFF at both ends passes it but has no row, so the negative index fails the second.
tFirstLastToneLimits ToneLimitsOf(const tMelodyExSetupFileV7& aRecord)
{
    RequireSupported(aRecord.StartTone == cAnyDegree || aRecord.EndTone == cAnyDegree,
                     "Melody: Unsupported combination of start/end tone");
    const int lIndex = IndexIn(cEndDegrees, tEndDegrees{aRecord.StartTone, aRecord.EndTone});
    RequireSupported(lIndex >= 0, "Melody: Unsupported setting of end tone");
    return static_cast<tFirstLastToneLimits>(lIndex);
}

/// Early files do not hold the mode, which is then that of the white keys from the first tone.
tScaleMode CustomScaleModeOf(tBasicNote aFirstTone)
{
    // A stored 3 gives mode ordinal 2. A stored 0 gives -1, which is no mode, so the table
    // decides: a first tone of pitch class 2 then gives mode ordinal 1.
    return EnumFromOrdinal(aFirstTone.Alteration - 1, tScaleMode::scmLocrian)
        .value_or(static_cast<tScaleMode>(cSemitoneToScaleMode[PitchClass(aFirstTone.Tone)]));
}

bool IsSpellable(tBasicNote aTone)
{
    return aTone.Tone >= 0 && InRange<int>(aTone.Accidental, cDoubleSharp, cDoubleFlat);
}

/// A score that is not transposed has no range to be fitted into.
tToneRangeOption StoredRangeOption(const tMelodyExSetup& aSetup)
{
    // Applies to the record only: the setup keeps its own option, which is then not in the file.
    return aSetup.RootNKey() == rnkNoTranspose ? tToneRangeOption::trUserVoice : aSetup.ToneRangeOption();
}

} // namespace

void tMelodyExSetup::ReadBody(tStream& aStream, tLessonVersion aLessonVersion, int /*aSize*/)
{
    if (aLessonVersion < lv70) {
        SetAsMelodyV6file(ReadRecord<tMelodyExSetupV6file>(aStream));
    } else {
        // The record must be taken before the scale, because TakeCustomScale asks
        // Generates(mgtCustomScale), which depends on the source and type that the record brings.
        SetAsMelodyV7file(ReadRecord<tMelodyExSetupFileV7>(aStream));
        // Parentheses make a vector of that many tones. All of them are read before any is judged,
        // so the stream stands at the score references afterwards.
        std::vector<tBasicNote> lTones(ReadRecord<std::uint8_t>(aStream));
        std::ranges::generate(lTones, [&] { return ReadRecord<tBasicNote>(aStream); });
        TakeCustomScale(lTones, CountOf(lTones), tStoredValues::Strict("Melody"));
    }
    ReadScoreReferences(aStream, aLessonVersion);
}

void tMelodyExSetup::WriteBody(tStream& aStream, tLessonVersion aLessonVersion)
{
    if (aLessonVersion < lv70) {
        WriteRecord(aStream, GetAsMelodyV6file());
    } else {
        WriteRecord(aStream, GetAsMelodyV7file(aLessonVersion));
        OSStreamWriteAs<std::uint8_t>(aStream, fCustomScale.TonesCount());
        for (const tBasicNote lTone : fCustomScale.Tones())
            WriteRecord(aStream, BasicNoteToV6(lTone));
    }
    WriteScoreReferences(aStream, aLessonVersion);
}

// Fills in all fields for both layouts, even those the present source material ignores. Which of
// them matter is decided in TakePitchFields on loading.
tMelodyPitchFields tMelodyExSetup::GetPitchFields() const
{
    tMelodyPitchFields lFields;
    lFields.NumTones = fPitch.TonesCount;
    lFields.NumBars = BarCount();
    lFields.MaxInterval = fPitch.MaxInterval;
    lFields.Ambitus = fPitch.MaxAmbitus;
    lFields.GeneratedType = Ordinal(fPitch.GeneratedType);
    lFields.ScaleIndex = fPitch.ScaleID;
    lFields.ProgressionIndex = fPitch.ProgressionID;
    lFields.Tempo = TempoFixed();
    return lFields;
}

/// The setup has its source material and its tempo source already: they say which fields are used.
void tMelodyExSetup::TakePitchFields(const tMelodyPitchFields& aFields, const tStoredValues& aStored)
{
    const bool lIsGenerated = !UsesScoreLibrary();
    const std::pair lStepLimits{0, cMaxStoredStepLimit};
    // Taken first, since Generates(mgtScale) and Generates(mgtChordProg) further down depend on
    // it.
    fPitch.GeneratedType = aStored.Choice("GeneratedType", aFields.GeneratedType, mgtCustomScale, fPitch.GeneratedType);
    // The last argument tells whether the setup uses the number. Under esmGenPitch the tone count
    // is in use and the bar count is not; under esmGenPitchRhythm it is the other way round.
    fPitch.TonesCount =
        aStored.Positive("NumTones", aFields.NumTones, fPitch.TonesCount, SourceMaterial() == esmGenPitch);
    SetBarCount(aStored.Positive("NumBars", aFields.NumBars, BarCount(), SourceMaterial() == esmGenPitchRhythm));
    fPitch.MaxInterval =
        aStored.Number("MaxInterval", aFields.MaxInterval, lStepLimits, fPitch.MaxInterval, lIsGenerated);
    fPitch.MaxAmbitus = aStored.Number("Ambitus", aFields.Ambitus, lStepLimits, fPitch.MaxAmbitus, lIsGenerated);
    fPitch.ScaleID = aStored.Number("ScaleIndex", aFields.ScaleIndex, {0, CountOf(PredefinedTones().Scales) - 1},
                                    fPitch.ScaleID, Generates(mgtScale));
    fPitch.ProgressionID =
        aStored.Number("ProgressionIndex", aFields.ProgressionIndex, {0, cPredefinedProgressionCount - 1},
                       fPitch.ProgressionID, Generates(mgtChordProg));
    SetTempoFixed(aStored.Positive("Tempo", aFields.Tempo, TempoFixed(), GetTempo().has_value()));
}

void tMelodyExSetup::TakeCustomScale(std::span<const tBasicNote> aTones, int aCount, const tStoredValues& aStored)
{
    const bool lIsUsed = Generates(mgtCustomScale);
    // A count may exceed neither the tones handed in nor the room in a tBasicChord.
    const int lMostTones = std::min(CountOf(aTones), CountOf(tBasicChord()));
    // InRange must stay in front of all_of: first(aCount) is undefined for a negative count or one
    // beyond the span. A scale in use needs at least one tone; an unused one may have none, and
    // all_of is true for it.
    const bool lIsValid =
        InRange(aCount, lIsUsed ? 1 : 0, lMostTones) && std::ranges::all_of(aTones.first(aCount), IsSpellable);
    // A refusal leaves the present scale untouched, count and tones alike.
    if (!aStored.Accepts("CustomScale", aCount, lIsValid, lIsUsed))
        return;
    fCustomScale.SetTonesCount(aCount);
    std::ranges::transform(aTones.first(aCount), fCustomScale.Tones().begin(), BasicNoteFromV6);
}

tMelodyExSetupV6file tMelodyExSetup::GetAsMelodyV6file() const
{
    tMelodyExSetupV6file lRecord;
    lRecord.Pitch = GetPitchFields();
    lRecord.RootsNkeySettings = KeySettingsToV6(*this);
    lRecord.NoteValues.Notes.front() = NoteValueSetToV6(GetSelectedNoteValues(tNoteType::ntNormal));
    lRecord.TimeSignatures = TimeSignatureSetToV6(TimeSignatures());
    lRecord.RhythmPatterns = RhythmPatternsToV5(NvSpecialPatterns());
    lRecord.PlayTonic = TonicToV6(fPlayTonicEnabled, fPlayTonicType);
    lRecord.Rhythms = SourceMaterial() == esmGenPitchRhythm;
    lRecord.PlayInSwing = SwingToV5(Swing8th(), Swing16th());
    lRecord.Permissions = Permissions().GetAsV6file();
    lRecord.IsGenerated = !UsesScoreLibrary();
    lRecord.RootNkey = RootNKeyToV6(RootNKey());
    lRecord.ToneRange = ToneRangeToV6(StoredRangeOption(*this), fCustomToneRange);
    lRecord.CustomScale = fCustomScale.AsChordItemFileV6();
    // Overwrites what AsChordItemFileV6 put there, so it has to follow that assignment. Adding 1
    // keeps 0 free as the sign that no mode was stored, which CustomScaleModeOf relies on.
    lRecord.CustomScale.Tones.front().Alteration = Ordinal(fPitch.CustomScaleMode) + 1;
    lRecord.Options.Set(moV6ShowAllVoices, ShowAllVoices());
    lRecord.Options.Set(moV6IncreaseEvalVoiceVolume, IncEvalVoiceVolume());
    lRecord.Options.Set(moV6UseMelodyTempo, TempoSource() == tsScoreLib);
    lRecord.Options.Set(moV6RandomOrder, RandomOrder());
    lRecord.Options.Set(moV6ExpandScale, fPitch.ExpandScale);
    // One bit cannot tell the four limits apart: the other three are all read back as
    // fltLastTone135.
    lRecord.Options.Set(moV6LastToneIsRoot, fPitch.FirstLastToneLimits == fltLastToneRoot);
    lRecord.Options.Set(moV6NoTransposition, RootNKey() == rnkNoTranspose);
    return lRecord;
}

void tMelodyExSetup::SetAsMelodyV6file(const tMelodyExSetupV6file& aRecord)
{
    const auto lStored = tStoredValues::Lenient("tMelodyExSetup.SetAsMelodyV6file");
    // Two flags give three materials: Rhythms counts only when IsGenerated is set, otherwise the
    // result is esmLibScore.
    const tExSourceMaterial lGenerated = aRecord.Rhythms ? esmGenPitchRhythm : esmGenPitch;
    SetSourceMaterial(aRecord.IsGenerated ? lGenerated : esmLibScore);
    SetShowAllVoices(aRecord.Options[moV6ShowAllVoices]);
    SetIncEvalVoiceVolume(aRecord.Options[moV6IncreaseEvalVoiceVolume]);
    SetTempoSource(aRecord.Options[moV6UseMelodyTempo] ? tsScoreLib : tsFixed);
    SetRandomOrder(aRecord.Options[moV6RandomOrder]);
    fPitch.ExpandScale = aRecord.Options[moV6ExpandScale];
    fPitch.FirstLastToneLimits = aRecord.Options[moV6LastToneIsRoot] ? fltLastToneRoot : fltLastTone135;
    TakePitchFields(aRecord.Pitch, lStored);

    // Works on a copy, as the record is const. The first Alteration holds the mode, so it is read
    // and then cleared before the tones are taken as a scale.
    tChordItemFileV6 lScale = aRecord.CustomScale;
    fPitch.CustomScaleMode = CustomScaleModeOf(lScale.Tones.front());
    lScale.Tones.front().Alteration = 0;
    TakeCustomScale(lScale.Tones, lScale.TonesCount, lStored);

    TakeKeySettingsV6(*this, aRecord.RootsNkeySettings, aRecord.RootNkey, lStored);
    // Must follow TakeKeySettingsV6, which is given the stored RootNkey; the flag overrides the
    // root that results.
    if (aRecord.Options[moV6NoTransposition])
        SetRootNKey(rnkNoTranspose);
    TakeTonicV6(*this, aRecord.PlayTonic, lStored);
    SetToneRangeOption(ToneRangeOptionFromV6(aRecord.ToneRange, ToneRangeOption(), lStored));
    fCustomToneRange = CheckedCustomRange(aRecord.ToneRange.Custom, ToneRangeOption(), lStored);

    SetSelectedNoteValues(tNoteType::ntNormal, NoteValueSetFromV6(aRecord.NoteValues.Notes.front()));
    SetTimeSignatures(TimeSignatureSetFromV6(aRecord.TimeSignatures));
    SetNvSpecialPatterns(RhythmPatternsFromV5(aRecord.RhythmPatterns, lStored));
    TakeSwingV5(*this, aRecord.PlayInSwing);
    Permissions().SetAsV6file(aRecord.Permissions);
}

tMelodyExSetupFileV7 tMelodyExSetup::GetAsMelodyV7file(tLessonVersion aLessonVersion)
{
    tMelodyExSetupFileV7 lRecord;
    lRecord.Permissions = Permissions().GetAsFileV7();
    lRecord.PlayTonicType = Ordinal(fPlayTonicType);
    lRecord.TempoSource = Ordinal(TempoSource());
    if (aLessonVersion >= lv72)
        lRecord.EvaluatedInstrument = static_cast<std::int8_t>(MidiInstEvalVoice());
    lRecord.Options.Set(moShowAllVoices, ShowAllVoices());
    // Stored the other way round, so a clear bit means that the evaluated voice is emphasised.
    lRecord.Options.Set(moNoEmphasizeEvalVoice, !IncEvalVoiceVolume());
    lRecord.Options.Set(moRandomOrder, RandomOrder());
    lRecord.Options.Set(moExpandScale, fPitch.ExpandScale);
    lRecord.Options.Set(moSwing8, Swing8th());
    lRecord.Options.Set(moSwing16, Swing16th());
    lRecord.Options.Set(moPlayTonic, fPlayTonicEnabled);
    lRecord.Options.Set(moNewKeyEachQuestion, NewKeyEachQuestion());
    lRecord.Options.Set(moImitShowStaffBefore, ImitShowStaffBefore());
    lRecord.Options.Set(moFirstIsSample, FirstIsSample());
    lRecord.MelodySource = Ordinal(GetMelodySource());
    lRecord.RootNkey = Ordinal(RootNKey());
    lRecord.RootsNkeySettings = KeySettingsToV7(*this);
    lRecord.ToneRange = ToneRangeToV7(StoredRangeOption(*this), fCustomToneRange);
    lRecord.Pitch = GetPitchFields();
    lRecord.CustomScaleMode = ScaleModeToV6(fPitch.CustomScaleMode);
    lRecord.StartTone = cEndDegrees[fPitch.FirstLastToneLimits].Start;
    lRecord.EndTone = cEndDegrees[fPitch.FirstLastToneLimits].End;
    lRecord.TimeSignatures = TimeSignatureSetToV6(TimeSignatures());
    lRecord.NoteValues = tMelodyNoteValues::Of(*this);
    lRecord.RhythmPatterns = NvSpecialPatterns();
    lRecord.PermissionsV71add = PermissionsAddition(Permissions(), aLessonVersion);
    return lRecord;
}

void tMelodyExSetup::SetAsMelodyV7file(const tMelodyExSetupFileV7& aRecord)
{
    // The material is decoded ahead of the checks, since CanUseMaterial needs it and its verdict
    // is one of the entries tested.
    const tExSourceMaterial lMaterial = StoredMaterial(aRecord.MelodySource);
    RequireKnownValues(aRecord, CanUseMaterial(lMaterial), LoadedLessonVersion());
    const auto lStored = tStoredValues::Strict("Melody");
    SetSourceMaterial(lMaterial);
    SetTempoSource(static_cast<tTempoSourceFileV7>(aRecord.TempoSource));
    SetMidiInstEvalVoice(aRecord.EvaluatedInstrument);
    SetShowAllVoices(aRecord.Options[moShowAllVoices]);
    SetIncEvalVoiceVolume(!aRecord.Options[moNoEmphasizeEvalVoice]);
    SetRandomOrder(aRecord.Options[moRandomOrder]);
    SetImitShowStaffBefore(aRecord.Options[moImitShowStaffBefore]);
    SetFirstIsSample(aRecord.Options[moFirstIsSample]);

    // The start and end tones are not covered by RequireKnownValues; ToneLimitsOf tests them as it
    // converts.
    fPitch.FirstLastToneLimits = ToneLimitsOf(aRecord);
    fPitch.ExpandScale = aRecord.Options[moExpandScale];
    fPitch.CustomScaleMode = ScaleModeFromV6(aRecord.CustomScaleMode);
    TakePitchFields(aRecord.Pitch, lStored);

    TakeKeySettingsV7(*this, aRecord.RootsNkeySettings, aRecord.RootNkey);
    SetNewKeyEachQuestion(aRecord.Options[moNewKeyEachQuestion]);
    fPlayTonicEnabled = aRecord.Options[moPlayTonic];
    fPlayTonicType = static_cast<tTonicType>(aRecord.PlayTonicType);
    SetToneRangeOption(ToneRangeOptionFromV7(aRecord.ToneRange));
    fCustomToneRange = CheckedCustomRange(aRecord.ToneRange.Custom, ToneRangeOption(), lStored);

    SetTimeSignatures(TimeSignatureSetFromV6(aRecord.TimeSignatures));
    aRecord.NoteValues.ApplyTo(*this);
    // The newer layout holds the pattern set in the model's own bits, so it needs no conversion
    // such as RhythmPatternsFromV5; bits outside cMelodyPatterns were refused earlier.
    SetNvSpecialPatterns(aRecord.RhythmPatterns);
    SetSwing8th(aRecord.Options[moSwing8]);
    SetSwing16th(aRecord.Options[moSwing16]);
    Permissions().SetAsFileV7(aRecord.Permissions);
    Permissions().SetAsFileV71Add(aRecord.PermissionsV71add);
}

} // namespace velkora
