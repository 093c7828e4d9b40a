/*
 * Converts the text of a word into flags, numbers, choices or lists and stores the result in a
 * setup. A reader made by Flag or Number calls the matching setter of tWord, which has Require
 * check the setting before it converts the value and writes it. Text that does not convert raises
 * first, so the setting stays as it was.
 */
#include "setuptext/Word.h"

namespace velkora::setuptext {

tValue::tValue(const QString& aText)
    : fText(aText)
{
}

bool tValue::IsNumber() const
{
    bool lIsNumber = false;
    fText.toInt(&lIsNumber);
    return lIsNumber;
}

bool tValue::AsFlag() const
{
    return fText.isEmpty() || AsChoice({"no", "yes"}) == 1;
}

int tValue::AsNumber(int aMin, int aMax) const
{
    // IsNumber has to come first: toInt gives 0 for text such as "abc", which would pass wherever
    // the range includes 0.
    if (!IsNumber() || !InRange(fText.toInt(), aMin, aMax))
        Raise("\"%s\" is no number from %d to %d", fText, aMin, aMax);
    return fText.toInt();
}

std::optional<int> tValue::FindChoice(tNames aNames) const
{
    const int lIndex = IndexIn(aNames, fText);
    return lIndex < 0 ? std::nullopt : std::optional(lIndex);
}

int tValue::AsChoice(tNames aNames) const
{
    if (const auto lIndex = FindChoice(aNames))
        return *lIndex;
    Raise("\"%s\" is none of %s", fText, QStringList(aNames.begin(), aNames.end()).join(", "));
}

std::vector<tValue> tValue::Items(const QString& aSeparator) const
{
    std::vector<tValue> lItems;
    // Empty text still yields one empty item, and "1,,2" yields three.
    if (!Is("none"))
        for (const QString& lItem : fText.split(aSeparator))
            lItems.emplace_back(lItem);
    return lItems;
}

std::pair<tValue, tValue> tValue::Ends() const
{
    const qsizetype lDots = fText.indexOf("..");
    if (lDots < 0)
        return {*this, *this};
    // For "3..7" lDots is 1, and the 2 skips both dots, leaving "3" and "7".
    return {tValue(fText.first(lDots)), tValue(fText.sliced(lDots + 2))};
}

std::vector<int> tValue::Numbers(const std::function<int(const tValue&)>& aToNumber) const
{
    std::vector<int> lNumbers;
    for (const tValue& lItem : Items()) {
        const auto [lFrom, lTo] = lItem.Ends();
        const int lFirst = aToNumber(lFrom);
        const int lLast = aToNumber(lTo);
        if (lFirst > lLast)
            Raise("\"%s\" runs backwards", lItem.Text());
        // With plain numbers "1..3,2" gives 1, 2, 3, 2: items keep their order and duplicates
        // stay.
        for (int lNumber = lFirst; lNumber <= lLast; ++lNumber)
            lNumbers.push_back(lNumber);
    }
    return lNumbers;
}

void tWord::Require(tExSetupSettingID aID) const
{
    if (!Setup.GetIsSettingSupported(aID))
        Raise("it has no effect in this %s setup", cExerciseShortNames.Name(Setup.ExerciseID()));
}

void tWord::SetFlag(tExSetupSettingID aID) const
{
    Require(aID);
    Setup.SetSettingChecked(aID, Value.AsFlag());
}

void tWord::SetNumber(tExSetupSettingID aID) const
{
    Require(aID);
    Setup.SetSettingInteger(aID, Value.AsNumber(Setup.GetSettingIntegerMin(aID), Setup.GetSettingIntegerMax(aID)));
}

void tWord::SetChoice(tExSetupSettingID aID, tNames aNames) const
{
    Require(aID);
    // AsChoice counts from 0, so with a minimum of 1 the second name stores 2.
    Setup.SetSettingInteger(aID, Setup.GetSettingIntegerMin(aID) + Value.AsChoice(aNames));
}

tWordReader Flag(tExSetupSettingID aID)
{
    // Captured by value, so the reader can outlive this call.
    return [aID](const tWord& aWord) { aWord.SetFlag(aID); };
}

tWordReader Number(tExSetupSettingID aID)
{
    return [aID](const tWord& aWord) { aWord.SetNumber(aID); };
}

} // namespace velkora::setuptext
