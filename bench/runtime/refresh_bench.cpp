// The refresh blocks the window: enumerate_devices and a whole refresh_lists
// over twenty slots whose descriptions come from the device tree, beside the
// bare platform calls they must make: forty hardware-ID exchanges with 1,024
// bytes of room (each slot's reply, read whole, twice; none needs 8 KiB), the
// registry opens of the first lookup, one listing of the tree with the
// properties it needs, and for refresh_lists the listings of the keyboard
// and the mouse class with each device's state and properties, and what the
// driver's health reads of its two filters. Measured with a tree of 200
// device instances, as a desktop has, and of 2,000. Each iteration times one
// refresh and one bare round, in turns first, so that both meet the same
// conditions.
#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>

#include "bench_machine.h"
#include "context/context.h"
#include "inventory/inventory.h"
#include "latency_samples.h"
#include "raw_slots.h"
#include "testing/machine.h"
#include "testing/recorder.h"
#include "window/device_finder_window.h"

namespace {

constexpr std::size_t HARDWARE_ID_EXCHANGES = 40;

// Whether the call made exactly the platform calls a refresh must make: with
// the class listings and the driver's health, one listing of the tree and two
// of the classes, and the health's key opens beside the inventory's.
template <typename Call>
bool makes_the_refresh_calls(Call&& call, bool with_classes) {
    const emulated::recorder recorded;
    call();
    std::size_t exchanges = 0;
    for (const auto& exchange : recorded.exchanges()) {
        exchanges += exchange.code == raw_slots::GET_HARDWARE_ID ? 1 : 0;
    }
    const std::size_t key_opens =
        bench_machine::key_opens_per_refresh() + (with_classes ? bench_machine::health_key_opens() : 0);
    return exchanges == HARDWARE_ID_EXCHANGES && recorded.key_opens().size() == key_opens &&
           recorded.device_listings() == (with_classes ? 3u : 1u);
}

// One listing of the tree: each instance's HardwareID up to the last slot
// device, and of each slot device its instance ID and the names tried.
void bare_tree_read(const bench_machine::tree_read& plan) {
    const win32::HDEVINFO set =
        win32::SetupDiGetClassDevsW(nullptr, nullptr, nullptr, win32::DIGCF_ALLCLASSES | win32::DIGCF_PRESENT);
    win32::SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    win32::BYTE property[1024];
    win32::WCHAR id[200];
    win32::DWORD type = 0;
    win32::DWORD size = 0;
    auto next = plan.slot_devices.begin();
    for (win32::DWORD index = 0; index < plan.instances_read && win32::SetupDiEnumDeviceInfo(set, index, &device);
         ++index) {
        win32::SetupDiGetDeviceRegistryPropertyW(set, &device, win32::SPDRP_HARDWAREID, &type, property,
                                                 sizeof property, &size);
        if (next == plan.slot_devices.end() || next->first != index) continue;
        win32::SetupDiGetDeviceInstanceIdW(set, &device, id, 200, nullptr);
        for (const win32::DWORD name : next->second) {
            win32::SetupDiGetDeviceRegistryPropertyW(set, &device, name, &type, property, sizeof property, &size);
        }
        ++next;
    }
    win32::SetupDiDestroyDeviceInfoList(set);
}

// One class's present devices: each one's state, HardwareID, names tried and instance ID.
void bare_class_read(const win32::GUID& class_guid, const std::vector<std::vector<win32::DWORD>>& names) {
    const win32::HDEVINFO set = win32::SetupDiGetClassDevsW(&class_guid, nullptr, nullptr, win32::DIGCF_PRESENT);
    win32::SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    win32::BYTE property[1024];
    win32::WCHAR id[200];
    win32::DWORD type = 0;
    win32::DWORD size = 0;
    for (win32::DWORD index = 0; index < names.size() && win32::SetupDiEnumDeviceInfo(set, index, &device); ++index) {
        win32::ULONG status = 0;
        win32::ULONG problem = 0;
        win32::CM_Get_DevNode_Status(&status, &problem, device.DevInst, 0);
        win32::SetupDiGetDeviceRegistryPropertyW(set, &device, win32::SPDRP_HARDWAREID, &type, property,
                                                 sizeof property, &size);
        for (const win32::DWORD name : names[index]) {
            win32::SetupDiGetDeviceRegistryPropertyW(set, &device, name, &type, property, sizeof property, &size);
        }
        win32::SetupDiGetDeviceInstanceIdW(set, &device, id, 200, nullptr);
    }
    win32::SetupDiDestroyDeviceInfoList(set);
}

// One value, opened for itself as the program reads each; a text or a list
// is asked for its size first.
void bare_value_read(const std::u16string& key_path, const char16_t* name, bool sized_first) {
    win32::HKEY key = nullptr;
    if (win32::RegOpenKeyExW(win32::HKEY_LOCAL_MACHINE, key_path.c_str(), 0, win32::KEY_READ, &key) !=
        win32::ERROR_SUCCESS) {
        return;
    }
    win32::BYTE value[512];
    win32::DWORD type = 0;
    win32::DWORD size = 0;
    if (sized_first) win32::RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
    size = sized_first ? std::min<win32::DWORD>(size, sizeof value) : 4;
    win32::RegQueryValueExW(key, name, nullptr, &type, value, &size);
    win32::RegCloseKey(key);
}

// The driver's health on a machine where the driver is installed: the
// Windows directory and the control set, then of each filter its service's
// ImagePath and Start, its class's UpperFilters, its service's state, and
// its file's attributes and version.
void bare_health_read(const std::vector<bench_machine::filter_read>& filters) {
    win32::WCHAR windows[win32::MAX_PATH];
    win32::GetSystemWindowsDirectoryW(windows, win32::MAX_PATH);
    bare_value_read(u"SYSTEM\\Select", u"Current", false);
    const win32::SC_HANDLE manager = win32::OpenSCManagerW(nullptr, nullptr, win32::SC_MANAGER_CONNECT);
    for (const bench_machine::filter_read& filter : filters) {
        bare_value_read(filter.service_key, u"ImagePath", true);
        bare_value_read(filter.service_key, u"Start", false);
        bare_value_read(filter.class_key, u"UpperFilters", true);
        const win32::SC_HANDLE service = win32::OpenServiceW(manager, filter.service.c_str(), win32::SERVICE_QUERY_STATUS);
        win32::SERVICE_STATUS_PROCESS status{};
        win32::DWORD needed = 0;
        win32::QueryServiceStatusEx(service, win32::SC_STATUS_PROCESS_INFO, reinterpret_cast<win32::BYTE*>(&status),
                                    sizeof status, &needed);
        win32::CloseServiceHandle(service);
        win32::WIN32_FILE_ATTRIBUTE_DATA attributes{};
        win32::GetFileAttributesExW(filter.file.c_str(), win32::GetFileExInfoStandard, &attributes);
        win32::DWORD handle = 0;
        win32::BYTE version[1024];
        const win32::DWORD size = win32::GetFileVersionInfoSizeW(filter.file.c_str(), &handle);
        win32::GetFileVersionInfoW(filter.file.c_str(), handle, std::min<win32::DWORD>(size, sizeof version), version);
        void* fixed = nullptr;
        win32::UINT fixed_size = 0;
        win32::VerQueryValueW(version, u"\\", &fixed, &fixed_size);
    }
    win32::CloseServiceHandle(manager);
}

// The calls in the inventory's order: every hardware ID, then per slot its
// hardware ID again and its registry lookups (open, size, text, close), then
// the device tree; for a whole refresh, then the two classes and the driver's health.
void bare_refresh(raw_slots& bare, const std::vector<bench_machine::registry_lookup>& lookups,
                  const bench_machine::tree_read& plan, const std::vector<bench_machine::filter_read>& filters,
                  bool with_classes) {
    std::uint8_t reply[1024];
    win32::BYTE text[512];
    for (int slot = 0; slot < raw_slots::COUNT; ++slot) {
        bare.control(slot, raw_slots::GET_HARDWARE_ID, nullptr, 0, reply, sizeof reply);
    }
    for (int slot = 0; slot < raw_slots::COUNT; ++slot) {
        bare.control(slot, raw_slots::GET_HARDWARE_ID, nullptr, 0, reply, sizeof reply);
        const bench_machine::registry_lookup& lookup = lookups[static_cast<std::size_t>(slot)];
        for (const std::u16string& name : lookup.value_names) {
            win32::HKEY key = nullptr;
            if (win32::RegOpenKeyExW(win32::HKEY_LOCAL_MACHINE, lookup.key.c_str(), 0, win32::KEY_READ, &key) !=
                win32::ERROR_SUCCESS) {
                continue;
            }
            win32::DWORD type = 0;
            win32::DWORD size = 0;
            if (win32::RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == win32::ERROR_SUCCESS) {
                size = sizeof text;
                win32::RegQueryValueExW(key, name.c_str(), nullptr, &type, text, &size);
            }
            win32::RegCloseKey(key);
        }
    }
    bare_tree_read(plan);
    if (!with_classes) return;
    bare_class_read(win32::GUID_DEVCLASS_KEYBOARD, plan.keyboard_class);
    bare_class_read(win32::GUID_DEVCLASS_MOUSE, plan.mouse_class);
    bare_health_read(filters);
}

// The driver context for the program's side, bare slots for the baseline's.
// A whole refresh also lists the two classes and reads the driver's health;
// the inventory alone does neither.
template <typename Refresh>
void compare_with_bare_calls(benchmark::State& state, bool with_classes, Refresh refresh) {
    raw_slots bare;
    const auto lookups = bench_machine::registry_lookups();
    const bench_machine::tree_read plan = bench_machine::plan_tree_read();
    const std::vector<bench_machine::filter_read> filters = bench_machine::driver_filters();
    const auto bare_round = [&] { bare_refresh(bare, lookups, plan, filters, with_classes); };
    latency_samples ours;
    latency_samples floor;
    bool ours_first = true;
    for (auto _ : state) {
        if (ours_first) ours.add(time_of(refresh));
        floor.add(time_of(bare_round));
        if (!ours_first) ours.add(time_of(refresh));
        ours_first = !ours_first;
    }
    ours.report(state);
    floor.report(state, "baseline_");
    if (!makes_the_refresh_calls(refresh, with_classes) || !makes_the_refresh_calls(bare_round, with_classes)) {
        state.SkipWithError("the refresh and the baseline made other platform calls");
    }
}

void start_full_machine(const benchmark::State& state) {
    emulated::machine::load(bench_machine::full(static_cast<int>(state.range(0))));
    context = std::make_unique<interception>();
}

void stop_machine() {
    context->_destroy_context();
    context.reset();
}

void BM_Refresh_EnumerateDevices(benchmark::State& state) {
    start_full_machine(state);
    compare_with_bare_calls(state, false, [] { benchmark::DoNotOptimize(enumerate_devices()); });
    stop_machine();
}

// On a shown window, one refresh after the other.
void BM_Refresh_RefreshLists(benchmark::State& state) {
    start_full_machine(state);
    {
        DeviceFinderWindow window;
        window.show();
        QCoreApplication::processEvents();
        compare_with_bare_calls(state, true, [&] { window.refresh_lists(); });
    }
    stop_machine();
}

// What the user waits for after a click: the refresh, then the events it
// leaves, which lay out and paint what changed.
void BM_Refresh_RefreshListsAndRepaint(benchmark::State& state) {
    start_full_machine(state);
    {
        DeviceFinderWindow window;
        window.show();
        QCoreApplication::processEvents();
        latency_samples samples;
        for (auto _ : state) {
            samples.add(time_of([&] {
                window.refresh_lists();
                QCoreApplication::processEvents();
            }));
        }
        samples.report(state);
    }
    stop_machine();
}

// After a device change: two keyboards trade slots between refreshes, as
// they may when plugged in again, so that each refresh writes their two rows
// again and the repaint lays them out; every other row stays.
void BM_Refresh_AfterADeviceChange(benchmark::State& state) {
    start_full_machine(state);
    {
        DeviceFinderWindow window;
        window.show();
        QCoreApplication::processEvents();
        const std::array<byte_string, 2> replies = {context->hardware_id_reply(3).reply,
                                                    context->hardware_id_reply(4).reply};
        bool traded = false;
        latency_samples samples;
        for (auto _ : state) {
            traded = !traded;
            emulated::machine::set_hardware_id(3, replies[traded ? 1 : 0]);
            emulated::machine::set_hardware_id(4, replies[traded ? 0 : 1]);
            samples.add(time_of([&] {
                window.refresh_lists();
                QCoreApplication::processEvents();
            }));
        }
        samples.report(state);
        if (replies[0] == replies[1]) state.SkipWithError("the two slots hold the same device");
    }
    stop_machine();
}

// The Time column holds a refresh and a bare round; the figures are the counters.
BENCHMARK(BM_Refresh_EnumerateDevices)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Refresh_RefreshLists)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Refresh_RefreshListsAndRepaint)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Refresh_AfterADeviceChange)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
