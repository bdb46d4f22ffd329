#include "coverage_text.h"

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
