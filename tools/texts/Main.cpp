// Compiles resources/texts/<module>.txt into the language file and one header of text ids per module.
// It runs before any module is built, so it stands on the standard library alone.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int cHighestId = 7100;
/// Stands for the name of a text whose id is computed from that of an earlier one.
const std::string cUnnamed = "-";

struct tText {
    int Id = 0;
    std::string Name;
    std::string Wording;
};

struct tModule {
    std::string Name;
    std::vector<std::string> Dependencies;
};

/// Reads "name:dependency,dependency".
tModule ParseModule(const std::string& aArgument)
{
    std::istringstream lStream(aArgument);
    tModule lModule;
    std::getline(lStream, lModule.Name, ':');
    for (std::string lDependency; std::getline(lStream, lDependency, ',');)
        lModule.Dependencies.push_back(lDependency);
    return lModule;
}

tText ParseText(const std::string& aLine)
{
    std::istringstream lStream(aLine);
    tText lText;
    if (!(lStream >> lText.Id >> lText.Name) || lText.Id < 0 || lText.Id > cHighestId)
        throw std::runtime_error("expected an id up to " + std::to_string(cHighestId) + ", a name and the wording");
    // Only one blank separates: further ones belong to the wording.
    lStream.ignore(1);
    std::getline(lStream, lText.Wording);
    if (lText.Wording.find(';') != std::string::npos)
        throw std::runtime_error("a text cannot hold a semicolon, for the language file would lose the line");
    return lText;
}

/// The texts of all modules, each id and name once.
class tTextTable {
public:
    /// Adds the texts of a file and returns them. A module without texts needs no file.
    std::vector<tText> Read(const fs::path& aPath)
    {
        std::vector<tText> lTexts;
        std::ifstream lFile(aPath);
        int lNumber = 1;
        for (std::string lLine; std::getline(lFile, lLine); ++lNumber) {
            if (lLine.empty() || lLine.starts_with('#'))
                continue;
            try {
                Add(lTexts.emplace_back(ParseText(lLine)));
            } catch (const std::runtime_error& aError) {
                throw std::runtime_error(aPath.string() + ':' + std::to_string(lNumber) + ": " + aError.what());
            }
        }
        return lTexts;
    }

    std::string LanguageFile() const
    {
        std::string lContent;
        for (const auto& [lId, lWording] : fWordings)
            lContent += std::to_string(lId) + '=' + lWording + '\n';
        return lContent;
    }

private:
    void Add(const tText& aText)
    {
        if (!fWordings.emplace(aText.Id, aText.Wording).second)
            throw std::runtime_error("the id " + std::to_string(aText.Id) + " is taken");
        if (aText.Name != cUnnamed && !fNames.insert(aText.Name).second)
            throw std::runtime_error("the name " + aText.Name + " is taken");
    }

    std::map<int, std::string> fWordings;
    std::set<std::string> fNames;
};

std::string Header(const tModule& aModule, const std::vector<tText>& aTexts)
{
    std::string lContent = "// Made by the build from resources/texts/" + aModule.Name + ".txt.\n#pragma once\n\n";
    for (const auto& lDependency : aModule.Dependencies)
        lContent += "#include \"" + lDependency + "/TextIds.h\"\n";
    lContent += "\nnamespace velkora::text {\n\n";
    for (const auto& lText : aTexts) {
        if (lText.Name != cUnnamed)
            lContent += "inline constexpr int " + lText.Name + " = " + std::to_string(lText.Id) + ";\n";
    }
    return lContent + "\n} // namespace velkora::text\n";
}

/// Leaves an unchanged file alone, so that rewording a text recompiles nothing.
void Update(const fs::path& aPath, const std::string& aContent)
{
    std::ostringstream lPresent;
    lPresent << std::ifstream(aPath, std::ios::binary).rdbuf();
    if (fs::exists(aPath) && lPresent.view() == aContent)
        return;
    fs::create_directories(aPath.parent_path());
    if (!(std::ofstream(aPath, std::ios::binary) << aContent << std::flush))
        throw std::runtime_error("cannot write " + aPath.string());
}

} // namespace

int main(int aArgumentCount, char* aArguments[])
try {
    constexpr int cFirstModuleArgument = 4;
    if (aArgumentCount <= cFirstModuleArgument)
        throw std::runtime_error(
            "usage: velkora-texts SOURCE_FOLDER LANGUAGE_FILE HEADER_FOLDER MODULE:DEPENDENCIES...");
    const fs::path lSourceFolder = aArguments[1];
    const fs::path lLanguageFile = aArguments[2];
    const fs::path lHeaderFolder = aArguments[3];

    tTextTable lTable;
    for (int lIndex = cFirstModuleArgument; lIndex < aArgumentCount; ++lIndex) {
        const tModule lModule = ParseModule(aArguments[lIndex]);
        const auto lTexts = lTable.Read(lSourceFolder / (lModule.Name + ".txt"));
        Update(lHeaderFolder / lModule.Name / "TextIds.h", Header(lModule, lTexts));
    }
    Update(lLanguageFile, lTable.LanguageFile());
    return 0;
} catch (const std::exception& aError) {
    std::cerr << aError.what() << '\n';
    return 2;
}
