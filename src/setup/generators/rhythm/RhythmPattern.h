#pragma once

#include "music/metre/MetreTypes.h"
#include "music/notes/NoteValue.h"

namespace velkora {

class tRhythmGenerateExSetup;

enum class tRestDefinition : std::uint8_t { rdfRestNotAllow, rdfMayBecomeRest, rdfDefinedAsRest };

/// One note of a pattern.
struct tSetupNote {
    tNoteValue Note = tNoteValue::nvNotSet;
    tNoteType NoteType = tNoteType::ntNormal;
    tRestDefinition RestDefinition = tRestDefinition::rdfRestNotAllow;

    bool Rest() const { return RestDefinition == tRestDefinition::rdfDefinedAsRest; }
    int LengthTicks() const { return GetLengthTicks(NoteType, Note); }
};

/// Notes that go into a rhythm together: a single one, a tuplet, or a figure such as two eighths.
class tRhythmPattern {
public:
    /// Needs at least one note.
    explicit tRhythmPattern(std::vector<tSetupNote> aNotes);

    const std::vector<tSetupNote>& Notes() const { return fNotelist; }
    bool IsSingleNote() const { return fNotelist.size() == 1; }
    int LengthTicks() const { return fLength; }
    tNoteValue ShortestNoteValue() const;

private:
    std::vector<tSetupNote> fNotelist;
    int fLength = 0;
};

/// What a setup says about generated rhythms.
struct tRhythmMaterial {
    using tValuesByType = tEnumArray<tNoteType::ntSeptuplet, tNoteValueSet>;

    static tRhythmMaterial FromSetup(const tRhythmGenerateExSetup& aSetup);

    /// Never empty.
    tTimeSignatureIndexArray TimeSignatures{tTimeSignatureIndex::ts4_4};
    tValuesByType NoteValues;
    tValuesByType RestValues;
    std::vector<tNoteValueArray> Figures;
    int BarCount = 0;
    bool Ties = false;
    bool Swing8th = false;
    bool Swing16th = false;
};

/// Whether a bar has a middle that only a whole bar's pattern may run across.
bool HasHalfBars(tTimeSignatureIndex aMetre);

/// All the patterns that can be made of some material.
class tRhythmPatternList {
public:
    tRhythmPatternList() = default;
    explicit tRhythmPatternList(const tRhythmMaterial& aMaterial);

    auto begin() const { return fPatternList.begin(); }
    auto end() const { return fPatternList.end(); }
    /// A whole note when there are no patterns.
    tNoteValue ShortestNoteValue() const;
    /// Whether the shortest patterns can add up to that many ticks.
    bool FitsShortestNotes(int aTicks) const;

private:
    void Add(std::vector<tSetupNote> aNotes);
    void AddFigures(const tRhythmMaterial& aMaterial);
    void AddSyncopations(const tRhythmMaterial& aMaterial);
    void AddNoteRest(tNoteValue aValue, tNoteType aType, bool aAsNote, bool aAsRest);
    void AddTuplets(const tRhythmMaterial& aMaterial, tNoteType aType);
    void FindShortestNotes();

    std::vector<tRhythmPattern> fPatternList;
    /// The rests that come with patterns of several notes.
    tRhythmMaterial::tValuesByType fPossibleRestValues;
    std::vector<int> fShortestNotes; ///< In ticks.
};

} // namespace velkora
