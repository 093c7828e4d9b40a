#pragma once

#include <cstdint>
#include <functional>

namespace velkora {

/// Where a definition editor stands: shown only, shown and editable, in edit, or just left edit.
enum class tToneEditState : std::uint8_t { tesReadOnly, tesEditAllowed, tesEditBegin, tesEditSaved, tesEditCancelled };

using tEditStateChangedEvent = std::function<void(tToneEditState aState)>;

} // namespace velkora
