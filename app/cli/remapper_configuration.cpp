#include "remapper_configuration.h"

#include <algorithm>

#include "interception.h"
#include "language/translation.h"
#include "remapper_forms/kanata_form.h"
#include "remapper_forms/remapper_forms.h"

namespace {

const remapper_forms* forms_of_slot(const std::vector<device_entry>& entries, const std::vector<remapper_forms>& all,
                                    int slot) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].dev_id == slot) return &all[i];
    }
    return nullptr;
}

}  // namespace

remapper_configuration configuration_for(const std::vector<device_entry>& entries, const std::vector<int>& found,
                                         remapper_format format) {
    const std::vector<remapper_forms> all = remapper_forms_of(entries);
    remapper_configuration configuration;
    std::vector<std::string> keyboard_lists;
    std::vector<std::string> mouse_lists;
    for (const int slot : found) {
        const remapper_forms* forms = forms_of_slot(entries, all, slot);
        if (format == remapper_format::ahi) {
            if (forms != nullptr && forms->ahi_handle_call) {
                configuration.lines << QString::fromStdU16String(*forms->ahi_handle_call);
            } else {
                configuration.notes
                    << translate("cli", "Yuva %1 için AutoHotInterception'a verilebilecek bir tutamaç yok.").arg(slot);
            }
            continue;
        }
        if (forms == nullptr || !forms->reply_bytes) {
            configuration.notes << translate("cli", "Yuva %1 için kanata'ya verilebilecek bir yanıt yok.").arg(slot);
            continue;
        }
        std::vector<std::string>& lists = interception::is_keyboard(slot) ? keyboard_lists : mouse_lists;
        if (std::find(lists.begin(), lists.end(), *forms->reply_bytes) == lists.end()) lists.push_back(*forms->reply_bytes);
    }
    if (!keyboard_lists.empty()) configuration.lines << QString::fromStdString(kanata_option(true, keyboard_lists));
    if (!mouse_lists.empty()) configuration.lines << QString::fromStdString(kanata_option(false, mouse_lists));
    return configuration;
}
