#include "coverage_text.h"

#include "image_path.h"
#include "inventory/shown_text.h"
#include "utf.h"

namespace {

std::string shown(const std::u16string& text) { return utf::utf8_from_utf16(shown_text(text)); }

std::string cause_text(const finding& found) {
    const bool keyboard = found.device.kind == device_kind::keyboard;
    switch (found.cause) {
        case finding_cause::slots_full:
            return keyboard ? "10 klavye yuvasının hepsi dolu: bu cihaz sürücüye ulaşmaz. Kullanmadığınız bir "
                              "klavyeyi çıkarıp bilgisayarı yeniden başlatın"
                            : "10 mouse yuvasının hepsi dolu: bu cihaz sürücüye ulaşmaz. Kullanmadığınız bir "
                              "mouse'u çıkarıp bilgisayarı yeniden başlatın";
        case finding_cause::restart_needed:
            return "Bilgisayarı yeniden başlatın: cihaz sürücüden önce başlamış ya da yuva numaraları tükenmiş";
        case finding_cause::disabled:
            return "Windows bu cihazı devre dışı bırakmış (sorun kodu 22): Aygıt Yöneticisi'nden etkinleştirin";
        case finding_cause::problem:
            return "Windows bu cihazda bir sorun bildiriyor (sorun kodu " + std::to_string(found.device.problem_code) +
                   "): Aygıt Yöneticisi'nde cihazın durumuna bakın";
        case finding_cause::not_started:
            return "Windows bu cihazı başlatmamış: Aygıt Yöneticisi'nde cihazın durumuna bakın";
    }
    return {};
}

std::string kind_title(filter_kind kind) { return kind == filter_kind::keyboard ? "Klavye" : "Mouse"; }

// The same folder on the drive after the one it names ("D:\\Windows" after "C:\\Windows"); as it is without one.
std::string on_next_drive(const std::u16string& folder) {
    const std::u16string drive = system_drive_of(folder);
    const char16_t letter = drive.empty() ? u'\0' : drive[0];
    const bool has_next = (letter >= u'A' && letter < u'Z') || (letter >= u'a' && letter < u'z');
    std::u16string next = folder;
    if (has_next) next[0] = static_cast<char16_t>(letter + 1);
    return utf::utf8_from_utf16(next);
}

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
    return text;
}

// Each text once, in the order they first come.
std::vector<std::string> once_each(const std::vector<std::string>& texts) {
    std::vector<std::string> kept;
    for (const std::string& text : texts) {
        bool seen = text.empty();
        for (const std::string& earlier : kept) seen = seen || earlier == text;
        if (!seen) kept.push_back(text);
    }
    return kept;
}

std::string service_word(service_state state) {
    switch (state) {
        case service_state::running:
            return "çalışıyor";
        case service_state::stopped:
            return "durmuş";
        case service_state::absent:
            break;
    }
    return "yok";
}

std::string control_set_key(const recovery_sheet& sheet) {
    std::string number = std::to_string(sheet.control_set.value_or(1));
    return "ControlSet" + std::string(3 - std::min<std::size_t>(number.size(), 3), '0') + number;
}

std::string class_line(const recovery_sheet& sheet, const filter_fix& fix) {
    const std::string key = "\"HKLM\\OFFLINE\\" + control_set_key(sheet) + "\\Control\\Class\\" +
                            utf::utf8_from_utf16(class_key_of(fix.kind)) + "\"";
    if (!fix.writable) {
        return "regedit'i açın ve HKEY_LOCAL_MACHINE\\OFFLINE\\" + control_set_key(sheet) + "\\Control\\Class\\" +
               utf::utf8_from_utf16(class_key_of(fix.kind)) + " anahtarının UpperFilters değerinden yalnızca " +
               utf::utf8_from_utf16(filter_name(fix.kind)) +
               " satırını silin (diğer girişler komut satırına olduğu gibi yazılamıyor)";
    }
    if (fix.kept.empty()) return "reg delete " + key + " /v UpperFilters /f";
    std::string list;
    for (const std::u16string& entry : fix.kept) list += (list.empty() ? "" : "\\0") + utf::utf8_from_utf16(entry);
    return "reg add " + key + " /v UpperFilters /t REG_MULTI_SZ /d \"" + list + "\" /f";
}

const char* part_name(installation_part part) {
    switch (part) {
        case installation_part::keyboard_service:
            return "keyboard hizmeti (Services\\keyboard, keyboard.sys)";
        case installation_part::mouse_service:
            return "mouse hizmeti (Services\\mouse, mouse.sys)";
        case installation_part::keyboard_filter:
            return "klavye sınıfının UpperFilters değerinde keyboard";
        case installation_part::mouse_filter:
            return "mouse sınıfının UpperFilters değerinde mouse";
    }
    return "";
}

}  // namespace

std::string findings_summary(const coverage_findings& findings) {
    std::string summary;
    if (!findings.unreached.empty()) summary = std::to_string(findings.unreached.size()) + " cihaz sürücüye ulaşmıyor";
    if (!findings.not_working.empty()) {
        if (!summary.empty()) summary += ", ";
        summary += std::to_string(findings.not_working.size()) + " cihaz çalışmıyor";
    }
    return summary;
}

std::string finding_text(const finding& found) {
    const std::string description = found.device.description.empty() ? "?" : shown(found.device.description);
    return description + " \u2014 " + shown(found.device.hardware_ids.front()) + "\n" + cause_text(found);
}

std::string findings_details(const coverage_findings& findings) {
    std::string details;
    for (const std::vector<finding>* group : {&findings.unreached, &findings.not_working}) {
        for (const finding& found : *group) {
            if (!details.empty()) details += '\n';
            details += finding_text(found);
        }
    }
    return details;
}

std::string driver_state_hint(driver_state state, const driver_installation& installation) {
    switch (state) {
        case driver_state::running:
        case driver_state::failing:
            return {};
        case driver_state::not_installed:
            return "Interception sürücüsü kurulu değil.";
        case driver_state::installed_not_running:
            return "Interception sürücüsü kurulu ama çalışmıyor: bilgisayarı yeniden başlatın.";
        case driver_state::incomplete: {
            std::string text = "Interception sürücüsünün kurulumu eksik: ";
            const std::vector<installation_part> missing = missing_parts(installation);
            for (std::size_t i = 0; i < missing.size(); ++i) {
                if (i > 0) text += ", ";
                text += part_name(missing[i]);
            }
            return text + ".";
        }
    }
    return {};
}

std::string verdict_text(filter_verdict verdict, filter_kind kind, const driver_installation& installation) {
    switch (verdict) {
        case filter_verdict::ok:
            return {};
        case filter_verdict::restart_to_finish_install:
            return "Kurulum tamamlanmamış: bilgisayarı yeniden başlatın.";
        case filter_verdict::restart_to_finish_uninstall:
            return "Kaldırma tamamlanmamış: bilgisayarı yeniden başlatın; sürücü o zaman tamamen gider.";
        case filter_verdict::danger_missing_file:
            return "\u26D4 Bilgisayarı yeniden başlatmayın: sınıfın UpperFilters değeri var olmayan bir süzgeci (" +
                   utf::utf8_from_utf16(filter_name(kind)) +
                   ") adlandırıyor; Windows açıldığında bu türden hiçbir cihaz çalışmaz. Önce aşağıdaki kurtarma "
                   "adımlarını uygulayın ya da sürücüyü yeniden kurup düzgünce kaldırın.";
        case filter_verdict::incomplete:
            return driver_state_hint(driver_state::incomplete, installation);
        case filter_verdict::not_installed:
            break;
    }
    return driver_state_hint(driver_state::not_installed, installation);
}

std::string verdict_summary(filter_verdict verdict) {
    switch (verdict) {
        case filter_verdict::ok:
        case filter_verdict::danger_missing_file:
            return {};
        case filter_verdict::restart_to_finish_install:
            return "Kurulum tamamlanmamış";
        case filter_verdict::restart_to_finish_uninstall:
            return "Kaldırma tamamlanmamış";
        case filter_verdict::incomplete:
            return "Interception sürücüsünün kurulumu eksik";
        case filter_verdict::not_installed:
            break;
    }
    return "Interception sürücüsü kurulu değil";
}

std::string health_summary(const driver_health& health) {
    return joined(once_each({verdict_summary(verdict_of(health.keyboard, health.installation)),
                             verdict_summary(verdict_of(health.mouse, health.installation))}),
                  ", ");
}

std::string health_details(const driver_health& health) {
    const filter_verdict keyboard = verdict_of(health.keyboard, health.installation);
    const filter_verdict mouse = verdict_of(health.mouse, health.installation);
    std::vector<std::string> lines;
    if ((keyboard == filter_verdict::ok) != (mouse == filter_verdict::ok)) {
        const auto state = [](filter_verdict verdict) {
            return verdict == filter_verdict::ok ? "çalışıyor" : "çalışmıyor";
        };
        lines.push_back(std::string("klavye süzgeci ") + state(keyboard) + ", mouse süzgeci " + state(mouse));
    }
    for (const std::string& text : once_each({verdict_text(keyboard, filter_kind::keyboard, health.installation),
                                              verdict_text(mouse, filter_kind::mouse, health.installation)})) {
        lines.push_back(text);
    }
    return joined(lines, "\n");
}

std::string recovery_text(const recovery_sheet& sheet) {
    const std::string windows = utf::utf8_from_utf16(sheet.windows_directory);
    std::vector<std::string> steps = {
        "Windows Kurtarma Ortamı'nda komut istemini açın: Sorun Gider \u2192 Gelişmiş seçenekler \u2192 Komut İstemi.",
        "reg load HKLM\\OFFLINE " + windows + "\\System32\\config\\SYSTEM",
    };
    if (!sheet.control_set) {
        steps.push_back("reg query HKLM\\OFFLINE\\Select /v Current \u2014 etkin denetim kümesi okunamadı: "
                        "Current 0x1 değilse aşağıda ControlSet001 yerine o sayıyı üç haneyle yazın (0x2 için "
                        "ControlSet002).");
    }
    for (const filter_fix& fix : sheet.fixes) steps.push_back(class_line(sheet, fix));
    steps.push_back("reg unload HKLM\\OFFLINE");
    std::string text = "Kurtarma adımları (program hiçbir şeyi kendisi değiştirmez):";
    for (std::size_t i = 0; i < steps.size(); ++i) text += "\n" + std::to_string(i + 1) + ". " + steps[i];
    return text + "\nKurtarma ortamı sistem sürücüsünü başka bir harfle gösterebilir: dir " + windows +
           " klasörü göstermezse sıradaki harfi deneyin (dir " + on_next_drive(sheet.windows_directory) +
           ") ve komutlarda bulduğunuz harfi kullanın.";
}

std::string filter_report(const filter_reading& filter, const driver_installation& installation) {
    const filter_verdict verdict = verdict_of(filter, installation);
    const std::string name = utf::utf8_from_utf16(filter_name(filter.kind));
    std::string text = kind_title(filter.kind) + " süzgeci (" + name + "): " +
                       (verdict == filter_verdict::ok ? std::string("çalışıyor")
                                                      : verdict_text(verdict, filter.kind, installation));
    if (!filter.image_path) {
        text += "\n  Dosya: Services\\" + name + " anahtarında ImagePath yok";
    } else {
        text += "\n  Dosya: " + shown(filter.file);
        if (!filter.file_exists) {
            text += ", yok";
        } else {
            text += ", " + std::to_string(filter.file_size.value_or(0)) + " bayt, " +
                    (filter.version ? "sürüm " + version_string(*filter.version) : std::string("sürüm bilgisi yok"));
        }
    }
    text += "\n  Hizmet: " + service_word(filter.service) +
            (filter.start ? ", Start " + std::to_string(*filter.start) : std::string());
    std::vector<std::string> entries;
    for (const std::u16string& entry : filter.upper_filters.value_or(std::vector<std::u16string>{})) {
        entries.push_back(shown(entry));
    }
    text += "\n  UpperFilters: " + (!filter.upper_filters ? std::string("(değer yok)")
                                                           : entries.empty() ? std::string("(boş)") : joined(entries, ", "));
    return text;
}
