#pragma once
// The file a service's ImagePath names, as Windows resolves it when it loads
// the service.

#include <string>

// \SystemRoot\… and %SystemRoot%\… below the Windows directory, \??\C:\… as
// the path after \??\, a path relative to the Windows directory (System32\…)
// below it; a full path, and any other form, as it is.
std::u16string resolved_image_path(const std::u16string& image_path, const std::u16string& windows_directory);

// The drive the Windows directory lies on, as "C:"; empty when it names none.
std::u16string system_drive_of(const std::u16string& windows_directory);
