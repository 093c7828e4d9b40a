#pragma once

#include "foundation/core/Exception.h"
#include "foundation/core/Lists.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "setuptext/SetupText.h"

namespace velkora::setuptext {

/// The names of consecutive values.
using tNames = std::initializer_list<const char*>;

/// What follows the "=" of a word, or one item of it. The readers throw for anything else than they are asked for.
class tValue {
public:
    explicit tValue(const QString& aText);

    const QString& Text() const { return fText; }
    bool Is(const char* aName) const { return fText == aName; }
    bool IsNumber() const;

    /// "yes" or "no"; a word without a value says yes.
    bool AsFlag() const;
    int AsNumber(int aMin, int aMax) const;
    /// The place among the names.
    int AsChoice(tNames aNames) const;
    std::optional<int> FindChoice(tNames aNames) const;

    /// The parts between the separators. "none" has no items.
    std::vector<tValue> Items(const QString& aSeparator = ",") const;
    /// Both ends of "a..b"; a single value is both.
    std::pair<tValue, tValue> Ends() const;
    /// The numbers that the function makes of the items, with all that lie between the ends of a range.
    std::vector<int> Numbers(const std::function<int(const tValue&)>& aToNumber) const;

private:
    QString fText;
};

/// A word of a text, on its way into a setup.
struct tWord {
    tExSetupBaseLegacy& Setup;
    tValue Value;
    const tScoreFinder& FindScore;

    /// Throws unless the setting has an effect in the setup as it is now.
    void Require(tExSetupSettingID aID) const;
    void SetFlag(tExSetupSettingID aID) const;
    /// Within the range that the setup gives the setting.
    void SetNumber(tExSetupSettingID aID) const;
    /// The first name stands for the setting's lowest value.
    void SetChoice(tExSetupSettingID aID, tNames aNames) const;
};

using tWordReader = std::function<void(const tWord&)>;
using tVocabulary = std::map<QString, tWordReader>;

/// The words that say where the questions come from. They are read first, because they decide what the others mean.
const tVocabulary& SourceWords();
const tVocabulary& KeyAndRangeWords();
const tVocabulary& ToneLibraryWords();
const tVocabulary& RhythmAndMelodyWords();
const tVocabulary& PermissionWords();

tWordReader Flag(tExSetupSettingID aID);
tWordReader Number(tExSetupSettingID aID);

} // namespace velkora::setuptext
