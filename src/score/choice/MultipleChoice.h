#pragma once

#include "foundation/core/Lists.h"
#include "foundation/types/Basic.h"
#include "music/tones/BasicNote.h"
#include "score/choice/KeyboardShortCut.h"
#include "score/voice/VoiceTypes.h"

#include <QString>

#include <deque>
#include <optional>
#include <vector>

namespace velkora {

enum class tGroupId : std::uint8_t { giOne, giTwo, giThree, giFour };

enum class tMultipleChoiceLayout : std::uint8_t {
    mlDefault, ///< One plain run of buttons.
    mlGroups,  ///< Chords, by their number of tones.
    mlPiano    ///< Intervals, like keys, an octave to a group.
};

/// One note of an option.
struct tMultipleChoiceOptElem {
    int MidiTone = -1;
    std::int8_t Accidental = 0;
    tChordQuality ChordQuality = tChordQuality::cqNone;

    static tMultipleChoiceOptElem FromBasicNote(tBasicNote aBasicNote);
    tBasicNote AsBasicNote() const;
};

/// The notes that an option stands for.
class tMultipleChoiceElemList : public std::vector<tMultipleChoiceOptElem> {
public:
    /// Appends the notes of a range; -1 stands for the voice's first and last.
    void AddFromVoice(const tVoiceStaff& aVoice, int aFromIndex = -1, int aToIndex = -1);
    /// Appends whole notes to a voice in free time. A stand-alone voice is put into free time; any other throws.
    void ConvertToVoice(tVoiceStaff& aVoice) const;
};

/// One answer that the student can choose.
struct tMultipleChoiceOption {
    QString Title;
    /// What question and answer are compared by.
    int OptionID = 0;
    tGroupId GroupId = tGroupId::giOne;
    tQuestionRelation QuestionRelation = tQuestionRelation::qrNotSelected;
    /// An option without notes cannot be used.
    tMultipleChoiceElemList Elements;
    /// The notes of a scale that is different on the way back.
    std::optional<tMultipleChoiceElemList> BackwardPlaying;
    std::optional<tKeyboardShortCut> KeyboardShortcut;

    /// Appends to `Elements`, and replaces `BackwardPlaying` when the voice has a backward voice.
    void AddFromVoice(const tVoiceStaff& aVoice, int aFromIndex = -1, int aToIndex = -1);
    /// Copies all but `BackwardPlaying` and the shortcut.
    void Assign(const tMultipleChoiceOption& aMultipleChoiceOption);
    void SetKeyboardShortCut(Qt::Key aKey, QChar aKeyChar, Qt::KeyboardModifiers aShift);
};

/// The options of a question, and how their buttons are laid out. Adding an option leaves the others where they are.
class tMultipleChoiceOptionList {
public:
    int Count() const { return CountOf(fOptions); }
    bool IsEmpty() const { return fOptions.empty(); }
    /// Throws for an index outside the list.
    tMultipleChoiceOption& Item(int aIndex) { return At(fOptions, aIndex); }
    const tMultipleChoiceOption& Item(int aIndex) const { return At(fOptions, aIndex); }
    auto begin() { return fOptions.begin(); }
    auto end() { return fOptions.end(); }
    auto begin() const { return fOptions.begin(); }
    auto end() const { return fOptions.end(); }

    tMultipleChoiceOption& Add(tMultipleChoiceOption aOption = {});
    /// The option at that index without its notes and its relation, for the next question; a new one when the index
    /// lies outside the list.
    tMultipleChoiceOption& GetClearedItem(int aIndex, bool& aIsNew);
    void Clear() { fOptions.clear(); }
    void Assign(const tMultipleChoiceOptionList& aMultipleChoiceOptionList);

    /// These two answer whether any relation changed. The first unselects all others; the second leaves them.
    bool SetSelectedID(int aSelectedID);
    bool SetCorrectWrongID(int aCorrectID, int aWrongID);

    /// Chooses the layout, the groups and their names from what the options are.
    void DetectGroups(tToneDefinitionType aContentType);
    tMultipleChoiceLayout Layout() const { return fLayout; }
    void SetLayout(tMultipleChoiceLayout aLayout) { fLayout = aLayout; }
    const QString& GroupName(tGroupId aGroupId) const { return fGroupNameArray[aGroupId]; }
    void SetGroupName(tGroupId aGroupId, const QString& aName) { fGroupNameArray[aGroupId] = aName; }

private:
    void GroupByOctave();
    void GroupByToneCount();

    std::deque<tMultipleChoiceOption> fOptions;
    tMultipleChoiceLayout fLayout = tMultipleChoiceLayout::mlDefault;
    tEnumArray<tGroupId::giFour, QString> fGroupNameArray;
};

} // namespace velkora
