#pragma once

#include "setup/tones/ToneDefinitionList.h"

namespace velkora {

/// An interval's id is its size in semitones.
class tIntervalDefinitionList final : public tToneDefinitionList {
public:
    tIntervalDefinitionList();
    tChordDefinitionStatic GetPreDefined(int aIndex) const override;
};

/// The unison, the intervals of up to two octaves upwards, and then the same downwards.
class tIntervalSingDefinitionList final : public tToneDefinitionList {
public:
    static constexpr int cLargestInterval = 24;

    tIntervalSingDefinitionList();
    tChordDefinitionStatic GetPreDefined(int aIndex) const override;

protected:
    tChordDefinitionStatic GetPreDefinedAsStored(int aIndex) const override;
};

class tChordDefinitionList final : public tToneDefinitionList {
public:
    tChordDefinitionList();
    tChordDefinitionStatic GetPreDefined(int aIndex) const override;
};

/// An inversion is named after its base chord. Without a list of chords this list only carries its items.
class tChordInvDefinitionList final : public tToneDefinitionList {
public:
    explicit tChordInvDefinitionList(const tToneDefinitionListPtr& aChordList = nullptr);
    tChordDefinitionStatic GetPreDefined(int aIndex) const override;
    void LoadFromStream(tStream& aStream) override;

    tToneDefinitionListPtr ChordDefinitionList() const { return fChordDefinitionList.lock(); }
    /// "Major (first inversion)"
    QString GetChordName(const tChordDefinitionStatic& aDefinition) const;
    /// Leaves an item without a base chord as it is.
    void UpdateChordName(tChordDefinitionDynamic& aItem) const;
    /// Names the custom items, and the predefined ones in the table that all lists share.
    void UpdateNames();

private:
    void NameItem(tChordDefinitionDynamic& aItem) const override;
    void RemapBaseChord(tChordDefinitionDynamic& aItem, const tIntegerRemap& aChordRemap) const override;

    std::weak_ptr<tToneDefinitionList> fChordDefinitionList;
};

/// Each tone is a chord. The built-in progressions are custom items like any other, from `cFirstCustomID` on.
class tChordProgDefinitionList final : public tToneDefinitionList {
public:
    explicit tChordProgDefinitionList(bool aFillDefaults);
    /// A built-in progression, although `PredefinedCount` is 0.
    tChordDefinitionStatic GetPreDefined(int aIndex) const override;
    /// A stored list without items stands for the built-in progressions.
    void LoadFromStream(tStream& aStream) override;
    /// Two tonic chords.
    tChordDefinitionPtr NewCustomItem() override;

    void AddDefaultProgressions();
    void UpdateNames();

private:
    void NameItem(tChordDefinitionDynamic& aItem) const override { aItem.AutoCalcName(); }
};

class tScalesDefinitionList final : public tToneDefinitionList {
public:
    tScalesDefinitionList();
    tChordDefinitionStatic GetPreDefined(int aIndex) const override;
};

} // namespace velkora
