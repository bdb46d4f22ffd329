#pragma once
// What a description means by the driver's installation. One that says nothing
// of it (no Services\keyboard or Services\mouse key, no class key of the two
// classes, no files, no services) has a healthy one while the driver is
// installed, so that descriptions written before these fields keep their
// meaning. One that says anything is taken as given: the file each service's
// ImagePath names is there, and each service of the registry runs with the
// driver installed and is stopped without it, unless files or services say
// otherwise.

#include <string>

#include "machine_description.h"

namespace emulated {

// The machine's Windows directory.
inline const std::string WINDOWS_DIRECTORY = "C:\\Windows";

// The file a service's ImagePath names, resolved as Windows resolves it:
// \SystemRoot\..., %SystemRoot%\..., \??\C:\..., a full path, or a path
// relative to the Windows directory.
std::string resolved_image_path(const std::string& image_path);

// The description with its installation filled in, when installation_defaults asks for it.
machine_description with_installation_defaults(machine_description description);

}  // namespace emulated
