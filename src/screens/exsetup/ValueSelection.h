#pragma once

#include "music/metre/MetreTypes.h"
#include "music/notes/NoteValue.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace velkora {

class tRhythmGenerateExSetup;

/// One toggle of the note-value or time-signature rows: a value that takes some length in a bar. Lengths are in
/// ticks (a quarter note is 1680).
class tRhythmBaseSelectionItem {
public:
    tRhythmBaseSelectionItem(const tRhythmBaseSelectionItem&) = delete;
    tRhythmBaseSelectionItem& operator=(const tRhythmBaseSelectionItem&) = delete;
    virtual ~tRhythmBaseSelectionItem() = default;

    bool Selected() const { return fSelected; }
    void SetSelected(bool aSelected) { fSelected = aSelected; }
    /// False while the item does not fit into a bar.
    bool Enabled() const { return fEnabled; }
    void SetEnabled(bool aEnabled) { fEnabled = aEnabled; }
    int LengthTicks() const { return fLengthTicks; }
    /// A whole multiple of a dotted sixteenth: dotted values and the dotted patterns.
    bool LengthIsDotted() const { return fLengthTicks % 630 == 0; }
    virtual QString AsString() const = 0;

protected:
    explicit tRhythmBaseSelectionItem(int aLengthTicks)
        : fLengthTicks(aLengthTicks)
    {
    }

private:
    bool fSelected = false;
    bool fEnabled = true;
    int fLengthTicks;
};

/// A note or rest value. A tuplet item stands for its whole group.
class tNoteValueSelectionItem final : public tRhythmBaseSelectionItem {
public:
    tNoteValueSelectionItem(tNoteValue aNoteValue, tNoteType aNoteType, bool aRest);

    tNoteValue NoteValue() const { return fNoteValue; }
    tNoteType NoteType() const { return fNoteType; }
    bool Rest() const { return fRest; }
    /// "8", "R4.", "16^3"
    QString AsString() const override;

private:
    tNoteValue fNoteValue;
    tNoteType fNoteType;
    bool fRest;
};

/// One of the fixed note groups of a generated rhythm.
class tNotePatternSelectionItem final : public tRhythmBaseSelectionItem {
public:
    /// Asserts that the id is a pattern's.
    explicit tNotePatternSelectionItem(int aPatternID);

    int PatternID() const { return fPatternID; }
    QString AsString() const override { return QString::number(fPatternID); }
    static int PatternLengthTicks(int aPatternID);

private:
    int fPatternID;
};

class tTimeSignatureSelectionItem final : public tRhythmBaseSelectionItem {
public:
    explicit tTimeSignatureSelectionItem(tTimeSignatureIndex aTimeSignature);

    tTimeSignatureIndex TimeSignature() const { return fTimeSignature; }
    QString AsString() const override;

private:
    tTimeSignatureIndex fTimeSignature;
};

/// The items of one row of toggles, which it owns.
class tRhythmBaseSelectionList {
public:
    virtual ~tRhythmBaseSelectionList() = default;

    int Count() const { return static_cast<int>(fItems.size()); }
    tRhythmBaseSelectionItem& Item(int aIndex) const { return *fItems.at(aIndex); }
    /// The columns by which the row is indented, so that equal values stand in one column across rows.
    int GUIindent() const { return fGUIindent; }

protected:
    void Add(std::unique_ptr<tRhythmBaseSelectionItem> aItem) { fItems.push_back(std::move(aItem)); }
    void SetGUIindent(int aIndent) { fGUIindent = aIndent; }

private:
    std::vector<std::unique_ptr<tRhythmBaseSelectionItem>> fItems;
    int fGUIindent = 0;
};

/// The values of one note type, longest first; either notes or rests.
class tNoteValueItemList final : public tRhythmBaseSelectionList {
public:
    tNoteValueItemList(tNoteValueSet aNoteValues, tNoteType aNoteType, bool aRest, bool aRestCanStandAlone);

    tNoteType NoteType() const { return fNoteType; }
    bool RestsCanStandAlone() const { return fRestCanStandAlone; }
    bool HasRests() const { return fRest; }
    tNoteValueSet SelectedNoteValues() const;
    void SetSelectedNoteValues(tNoteValueSet aValues);
    /// The selected item of the shortest value, or null.
    tNoteValueSelectionItem* GetShortestSelected() const;
    tNoteValueSelectionItem* GetNoteValueItem(tNoteValue aNoteValue) const;
    tNoteValueSelectionItem& NoteItem(int aIndex) const { return static_cast<tNoteValueSelectionItem&>(Item(aIndex)); }

private:
    tNoteType fNoteType;
    bool fRest;
    bool fRestCanStandAlone;
};

class tNotePatternItemList final : public tRhythmBaseSelectionList {
public:
    explicit tNotePatternItemList(const std::vector<int>& aPatternIDs);
};

class tTimeSignatureItemList final : public tRhythmBaseSelectionList {
public:
    /// In the order of the setup screen, from 3/1 to 12/8.
    explicit tTimeSignatureItemList(tTimeSignatureIndexSet aTimeSignatures);
};

/// All items of some rows, in row order, and what a click on one of them does. It does not own the items.
class tVMValueSelectionList {
public:
    virtual ~tVMValueSelectionList() = default;

    int Count() const { return static_cast<int>(fItems.size()); }
    tRhythmBaseSelectionItem& Item(int aIndex) const { return *fItems.at(aIndex); }
    /// Sets the item as asked, and whatever follows from it.
    virtual void ItemClicked(tRhythmBaseSelectionItem& aItem, bool aSelected);

    /// The choice changed through a click or through a shorter bar.
    std::function<void()> OnNotifyChange;

protected:
    void AddItems(const tRhythmBaseSelectionList& aList);
    void NotifyChange() const;

private:
    std::vector<tRhythmBaseSelectionItem*> fItems;
};

/// The note values, rest values and patterns of a generated rhythm. Clicks keep the choice playable: tuplet rests
/// follow their notes, there is always a note, and the shortest values fill a bar.
class tVMNoteValueSelectionList final : public tVMValueSelectionList {
public:
    explicit tVMNoteValueSelectionList(bool aForMelody, std::function<void()> aOnNotifyChange = {});

    const tNoteValueItemList& GetNoteValueList(tNoteType aNoteType) const;
    const tNoteValueItemList& GetRestValueList(tNoteType aNoteType) const;
    int SpecialPatternsGroupCount() const { return static_cast<int>(fSpecialPatterns.size()); }
    /// Asserts that the group exists.
    const tNotePatternItemList& GetSpecialPatterns(int aGroup) const;
    tNoteValueSelectionItem* NoteItem(tNoteType aNoteType, tNoteValue aNoteValue, bool aRest) const;
    tNotePatternSelectionItem* PatternItem(int aPatternID) const;

    void SetSelected(const tRhythmGenerateExSetup& aSetup);
    void GetSelected(tRhythmGenerateExSetup& aSetup) const;

    /// The metre whose bar limits the values; `tsNotSet` counts as 4/4.
    tTimeSignatureIndex TimeSignature() const { return fTimeSignature; }
    /// Disables what does not fit into a bar and deselects it; tells the owner once when anything was deselected.
    void SetTimeSignature(tTimeSignatureIndex aTimeSignature);

    void ItemClicked(tRhythmBaseSelectionItem& aItem, bool aSelected) override;

private:
    static constexpr int cNoteTypeCount = 5;

    void ApplyNoteRules(const tRhythmBaseSelectionItem& aClicked);
    void SelectNormalEighth();
    bool AnyNoteSelected() const;

    std::array<std::unique_ptr<tNoteValueItemList>, cNoteTypeCount> fNoteValueLists;
    std::array<std::unique_ptr<tNoteValueItemList>, cNoteTypeCount> fRestValueLists;
    std::vector<std::unique_ptr<tNotePatternItemList>> fSpecialPatterns;
    tTimeSignatureIndex fTimeSignature = tTimeSignatureIndex::tsNotSet;
};

/// The metres offered, of which exactly one is chosen at a time.
class tVMTimeSignatureSelectionList final : public tVMValueSelectionList {
public:
    explicit tVMTimeSignatureSelectionList(bool aForMelody, std::function<void()> aOnNotifyChange = {});

    int TimeSignaturesGroupCount() const { return static_cast<int>(fTimeSignatures.size()); }
    /// Asserts that the group exists.
    const tTimeSignatureItemList& GetTimeSignatureGroup(int aGroup) const;
    tTimeSignatureSelectionItem* GetTimeSignatureItem(tTimeSignatureIndex aTimeSignature) const;

    /// Warns when it is empty.
    tTimeSignatureIndexSet SelectedSet() const;
    /// Warns for an empty set. A metre that is not offered stays out of the items.
    void SetSelectedSet(tTimeSignatureIndexSet aSet);

    void ItemClicked(tRhythmBaseSelectionItem& aItem, bool aSelected) override;

private:
    std::vector<std::unique_ptr<tTimeSignatureItemList>> fTimeSignatures;
};

} // namespace velkora
