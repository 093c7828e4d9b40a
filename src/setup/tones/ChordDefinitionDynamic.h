#pragma once

#include "music/tones/ChordDefinition.h"

#include <memory>

namespace velkora {

/// A definition that can be edited: a custom chord, inversion, progression or scale. Its tones lie around middle C.
class tChordDefinitionDynamic final : public tChordDefinitionBase {
public:
    static constexpr int cNoBaseChord = -1;

    tChordDefinitionDynamic() = default;
    explicit tChordDefinitionDynamic(const tChordDefinitionStatic& aDefinition) { SetAsStatic(aDefinition); }
    /// A copy as `Assign` makes it.
    std::shared_ptr<tChordDefinitionDynamic> Clone() const;

    /// From another of this class it takes the id and the name too, but not the two flags.
    void Assign(const tChordDefinitionBase& aSource) override;
    /// The id takes no part.
    bool IsEqual(const tChordDefinitionDynamic& aOther, bool aCompareNames) const;

    int ChordID() const { return fChordID; }
    void SetChordID(int aID) { fChordID = aID; }
    /// "{b}" stands for a flat sign.
    const QString& Name() const { return fName; }
    void SetName(const QString& aName) { fName = aName; }
    QString NamePlainText() const { return AsStatic().NamePlainText(); }
    /// Names a progression after its chords.
    void AutoCalcName();

    /// It can be looked up and asked, but is never saved.
    bool IsTemporary() const { return fIsTemporary; }
    void SetIsTemporary(bool aValue) { fIsTemporary = aValue; }
    bool SaveToStreamClearName() const { return fSaveToStreamClearName; }
    void SetSaveToStreamClearName(bool aValue) { fSaveToStreamClearName = aValue; }

    tChordDefinitionStatic AsStatic() const;
    void SetAsStatic(const tChordDefinitionStatic& aDefinition);

    // An inversion keeps these in its first three tones, and warns when it has too few.

    /// An id of the list of chords.
    int BaseChordID() const;
    void SetBaseChordID(int aChordID);
    /// 0 is the root position.
    int BaseChordInversion() const;
    void SetBaseChordInversion(int aInversion);

    /// False when the item is cut short.
    [[nodiscard]] bool LoadFromStream(tStream& aStream);
    /// Answers the bytes written.
    int SaveToStream(tStream& aStream) const;

private:
    bool CheckTonesCount(int aMinimum, const char* aCaller) const;

    int fChordID = 0;
    QString fName;
    bool fIsTemporary = false;
    bool fSaveToStreamClearName = false;
};

/// A list and its editor share a definition.
using tChordDefinitionPtr = std::shared_ptr<tChordDefinitionDynamic>;
using tListOfChordDefinitions = std::vector<tChordDefinitionPtr>;

} // namespace velkora
