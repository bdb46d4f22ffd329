// The machine's disk as kernel32 and version.dll show it: the scenario's files,
// the directories they lie in, and the version resource of each image.
#include <algorithm>
#include <cstring>

#include "computer.h"
#include "installation_defaults.h"
#include "utf.h"

namespace emulated {

namespace {

// Windows' folds for file names, as far as the machine's paths need them.
std::string folded(std::string path) {
    std::transform(path.begin(), path.end(), path.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    while (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
}

std::string parent_of(const std::string& path) {
    const std::size_t last = path.rfind('\\');
    if (last == std::string::npos) return {};
    return path.substr(0, last == 2 ? 3 : last);  // "C:\" is the root's own name
}

// A version resource as a resource compiler writes one: VS_VERSIONINFO, its
// key, then VS_FIXEDFILEINFO on a 32-bit boundary, and nothing else.
constexpr std::size_t FIXED_INFO_OFFSET = 40;
constexpr std::size_t VERSION_BLOCK_SIZE = FIXED_INFO_OFFSET + sizeof(win32::VS_FIXEDFILEINFO);
const char16_t VERSION_KEY[] = u"VS_VERSION_INFO";

std::vector<std::uint8_t> version_block(const std::array<std::uint16_t, 4>& version) {
    std::vector<std::uint8_t> block(VERSION_BLOCK_SIZE, 0);
    const auto put_word = [&](std::size_t at, std::uint16_t word) {
        block[at] = static_cast<std::uint8_t>(word);
        block[at + 1] = static_cast<std::uint8_t>(word >> 8);
    };
    put_word(0, static_cast<std::uint16_t>(VERSION_BLOCK_SIZE));
    put_word(2, static_cast<std::uint16_t>(sizeof(win32::VS_FIXEDFILEINFO)));
    put_word(4, 0);  // binary
    for (std::size_t i = 0; i < std::size(VERSION_KEY); ++i) put_word(6 + 2 * i, VERSION_KEY[i]);
    win32::VS_FIXEDFILEINFO fixed{};
    fixed.dwSignature = win32::VS_FFI_SIGNATURE;
    fixed.dwStrucVersion = 0x10000;
    fixed.dwFileVersionMS = static_cast<win32::DWORD>(version[0]) << 16 | version[1];
    fixed.dwFileVersionLS = static_cast<win32::DWORD>(version[2]) << 16 | version[3];
    fixed.dwProductVersionMS = fixed.dwFileVersionMS;
    fixed.dwProductVersionLS = fixed.dwFileVersionLS;
    fixed.dwFileFlagsMask = 0x3F;
    fixed.dwFileOS = 0x40004;  // VOS_NT_WINDOWS32
    fixed.dwFileType = 3;      // VFT_DRV
    fixed.dwFileSubtype = 7;   // VFT2_DRV_SYSTEM
    std::memcpy(block.data() + FIXED_INFO_OFFSET, &fixed, sizeof fixed);
    return block;
}

std::u16string text_or_empty(const win32::WCHAR* text) { return text == nullptr ? std::u16string() : text; }

}  // namespace

const disk_file* computer::file_at(const std::u16string& path) const {
    const std::string wanted = folded(utf::utf8_from_utf16(path));
    for (const auto& [name, file] : description_.files) {
        if (folded(name) == wanted) return file ? &*file : nullptr;
    }
    return nullptr;
}

win32::BOOL computer::file_attributes(const win32::WCHAR* name, int level,
                                      win32::WIN32_FILE_ATTRIBUTE_DATA* information) {
    std::lock_guard<std::mutex> guard(lock_);
    if (name == nullptr || information == nullptr || level != win32::GetFileExInfoStandard) {
        fail_with(win32::ERROR_INVALID_PARAMETER);
        return win32::FALSE;
    }
    const std::u16string path = name;
    if (const disk_file* file = file_at(path)) {
        *information = {};
        information->dwFileAttributes = 0x20;  // FILE_ATTRIBUTE_ARCHIVE, as a copied file has
        information->nFileSizeHigh = static_cast<win32::DWORD>(file->size >> 32);
        information->nFileSizeLow = static_cast<win32::DWORD>(file->size);
        return win32::TRUE;
    }
    // The Windows directory and its system folders, and every folder a file lies in.
    const auto is_directory = [&](const std::string& wanted) {
        if (wanted.empty()) return false;
        const std::string windows = folded(WINDOWS_DIRECTORY);
        for (const std::string& folder : {parent_of(windows), windows, windows + "\\system32",
                                          windows + "\\system32\\drivers", windows + "\\system32\\config"}) {
            if (wanted == folder) return true;
        }
        return std::any_of(description_.files.begin(), description_.files.end(), [&](const auto& entry) {
            const std::string file = folded(entry.first);
            return entry.second && file.size() > wanted.size() && file.compare(0, wanted.size(), wanted) == 0 &&
                   (file[wanted.size()] == '\\' || wanted.back() == '\\');
        });
    };
    const std::string wanted = folded(utf::utf8_from_utf16(path));
    if (is_directory(wanted)) {
        *information = {};
        information->dwFileAttributes = win32::FILE_ATTRIBUTE_DIRECTORY;
        return win32::TRUE;
    }
    fail_with(is_directory(parent_of(wanted)) ? win32::ERROR_FILE_NOT_FOUND : win32::ERROR_PATH_NOT_FOUND);
    return win32::FALSE;
}

win32::UINT computer::windows_directory(win32::WCHAR* buffer, win32::UINT size) {
    const std::u16string directory = utf::utf16_from_utf8(WINDOWS_DIRECTORY);
    const auto length = static_cast<win32::UINT>(directory.size());
    if (buffer == nullptr || size <= length) return length + 1;
    std::copy(directory.begin(), directory.end(), buffer);
    buffer[length] = u'\0';
    return length;
}

win32::DWORD computer::version_info_size(const win32::WCHAR* name, win32::DWORD* handle) {
    std::lock_guard<std::mutex> guard(lock_);
    if (handle != nullptr) *handle = 0;
    const disk_file* file = file_at(text_or_empty(name));
    if (file == nullptr) {
        fail_with(win32::ERROR_FILE_NOT_FOUND);
        return 0;
    }
    if (!file->version) {
        fail_with(win32::ERROR_RESOURCE_DATA_NOT_FOUND);  // as for an image without resources
        return 0;
    }
    return static_cast<win32::DWORD>(VERSION_BLOCK_SIZE);
}

win32::BOOL computer::version_info(const win32::WCHAR* name, win32::DWORD size, void* data) {
    std::lock_guard<std::mutex> guard(lock_);
    const disk_file* file = file_at(text_or_empty(name));
    if (file == nullptr || !file->version || data == nullptr) {
        fail_with(file == nullptr ? win32::ERROR_FILE_NOT_FOUND
                                  : data == nullptr ? win32::ERROR_INVALID_PARAMETER
                                                    : win32::ERROR_RESOURCE_DATA_NOT_FOUND);
        return win32::FALSE;
    }
    // Too small a buffer takes what fits, as Windows documents it.
    const std::vector<std::uint8_t> block = version_block(*file->version);
    std::memcpy(data, block.data(), std::min<std::size_t>(size, block.size()));
    return win32::TRUE;
}

win32::BOOL computer::query_version_value(const void* block, const win32::WCHAR* sub_block, void** buffer,
                                          win32::UINT* size) {
    const auto* bytes = static_cast<const std::uint8_t*>(block);
    const auto word = [&](std::size_t at) { return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8); };
    const bool fixed_part = sub_block != nullptr && std::u16string(sub_block) == u"\\";
    if (bytes == nullptr || buffer == nullptr || size == nullptr || !fixed_part || word(0) < VERSION_BLOCK_SIZE ||
        word(2) != sizeof(win32::VS_FIXEDFILEINFO)) {
        set_last_error(static_cast<win32::DWORD>(win32::ERROR_RESOURCE_TYPE_NOT_FOUND));
        return win32::FALSE;
    }
    *buffer = const_cast<std::uint8_t*>(bytes + FIXED_INFO_OFFSET);
    *size = static_cast<win32::UINT>(sizeof(win32::VS_FIXEDFILEINFO));
    return win32::TRUE;
}

}  // namespace emulated
