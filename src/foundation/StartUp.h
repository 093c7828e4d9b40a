#pragma once

#include "foundation/files/Paths.h"

namespace velkora {

/// Starts the foundation, and shuts it down when destroyed. There is one at a time, made after the application object.
///
/// Starting finds the folders, creates what the data root lacks, and reads the product and developer settings. It loads
/// no language and no assets.
class tFoundation {
public:
    explicit tFoundation(const tRootFolders& aFolders = tRootFolders::Standard());
    ~tFoundation();
    Q_DISABLE_COPY_MOVE(tFoundation)
};

} // namespace velkora
