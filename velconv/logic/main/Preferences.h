#pragma once
// The conversion preferences (separator, date and time formats, CSV encoding) as the
// settings file keeps them, and how a request takes them.
#include <filesystem>

#include "velconv/logic/main/ConversionRequest.h"
#include "velconv/logic/main/TMainFormState.h"

namespace vel {

PreferencesPage ReadPreferences(const std::filesystem::path& settingsFile);

void ApplyPreferences(const PreferencesPage& preferences, ConversionRequest& request);

}  // namespace vel
