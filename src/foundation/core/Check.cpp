#include "foundation/core/Check.h"

#include "foundation/log/Reports.h"

namespace velkora {

namespace {

/// Reports name a file from its module on, and not by the folders of whoever built the program.
QString ShortFileName(const QString& aPath)
{
    const QString lRoot = "src/";
    const auto lRootAt = aPath.lastIndexOf(lRoot);
    return lRootAt < 0 ? aPath : aPath.sliced(lRootAt + lRoot.size());
}

} // namespace

void tCheckMessage::Report(tFormatArguments aArguments) const
{
    const QString lText = fText ? *fText : QString(fLiteral);
    AssertHandler(aArguments.size() == 0 ? lText : FormatList(lText, aArguments), ShortFileName(fPlace.file_name()),
                  static_cast<int>(fPlace.line()));
}

} // namespace velkora
