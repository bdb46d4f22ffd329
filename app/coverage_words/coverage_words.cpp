#include "coverage_words.h"

#include <QStringList>
#include <vector>

#include "coverage/driver_failure_hint.h"
#include "inventory/shown_text.h"
#include "language/translation.h"

namespace {

QString text_of(const std::u16string& text) { return QString::fromStdU16String(text); }
QString shown(const std::u16string& text) { return text_of(shown_text(text)); }

QString cause_text(const finding& found) {
    const bool keyboard = found.device.kind == device_kind::keyboard;
    switch (found.cause) {
        case finding_cause::slots_full:
            return keyboard ? translate("coverage",
                                        "10 klavye yuvasının hepsi dolu: bu cihaz sürücüye ulaşmaz. Kullanmadığınız bir "
                                        "klavyeyi çıkarıp bilgisayarı yeniden başlatın")
                            : translate("coverage",
                                        "10 mouse yuvasının hepsi dolu: bu cihaz sürücüye ulaşmaz. Kullanmadığınız bir "
                                        "mouse'u çıkarıp bilgisayarı yeniden başlatın");
        case finding_cause::restart_needed:
            return translate("coverage",
                             "Bilgisayarı yeniden başlatın: cihaz sürücüden önce başlamış ya da yuva numaraları tükenmiş");
        case finding_cause::disabled:
            return translate("coverage",
                             "Windows bu cihazı devre dışı bırakmış (sorun kodu 22): Aygıt Yöneticisi'nden etkinleştirin");
        case finding_cause::problem:
            return translate("coverage",
                             "Windows bu cihazda bir sorun bildiriyor (sorun kodu %1): Aygıt Yöneticisi'nde cihazın "
                             "durumuna bakın")
                .arg(found.device.problem_code);
        case finding_cause::not_started:
            return translate("coverage", "Windows bu cihazı başlatmamış: Aygıt Yöneticisi'nde cihazın durumuna bakın");
    }
    return {};
}

QString part_name(installation_part part) {
    switch (part) {
        case installation_part::keyboard_service:
            return translate("coverage", "keyboard hizmeti (Services\\keyboard, keyboard.sys)");
        case installation_part::mouse_service:
            return translate("coverage", "mouse hizmeti (Services\\mouse, mouse.sys)");
        case installation_part::keyboard_filter:
            return translate("coverage", "klavye sınıfının UpperFilters değerinde keyboard");
        case installation_part::mouse_filter:
            return translate("coverage", "mouse sınıfının UpperFilters değerinde mouse");
    }
    return {};
}

QString service_word(service_state state) {
    switch (state) {
        case service_state::running:
            return translate("coverage", "çalışıyor", "a service");
        case service_state::stopped:
            return translate("coverage", "durmuş", "a service");
        case service_state::absent:
            break;
    }
    return translate("coverage", "yok", "a service");
}

// Each text once, in the order they first come; empty ones left out.
QStringList once_each(const QStringList& texts) {
    QStringList kept;
    for (const QString& text : texts) {
        if (!text.isEmpty() && !kept.contains(text)) kept << text;
    }
    return kept;
}

QString step_text(const recovery_step& step) {
    switch (step.what) {
        case recovery_step::kind::open_command_prompt:
            return translate("coverage",
                             "Windows Kurtarma Ortamı'nda komut istemini açın: Sorun Gider \u2192 Gelişmiş seçenekler "
                             "\u2192 Komut İstemi.");
        case recovery_step::kind::read_control_set:
            return translate("coverage",
                             "%1 \u2014 etkin denetim kümesi okunamadı: Current 0x1 değilse aşağıda ControlSet001 yerine o "
                             "sayıyı üç haneyle yazın (0x2 için ControlSet002).")
                .arg(QString::fromStdString(step.command));
        case recovery_step::kind::edit_by_hand:
            return translate("coverage",
                             "regedit'i açın ve %1 anahtarının UpperFilters değerinden yalnızca %2 satırını silin (diğer "
                             "girişler komut satırına olduğu gibi yazılamıyor)")
                .arg(QString::fromStdString(step.key), QString::fromStdString(step.filter));
        case recovery_step::kind::command:
            break;
    }
    return QString::fromStdString(step.command);
}

QString file_line(const filter_reading& filter) {
    if (!filter.image_path) {
        return translate("coverage", "Dosya: Services\\%1 anahtarında ImagePath yok").arg(text_of(filter_name(filter.kind)));
    }
    if (!filter.file_exists) return translate("coverage", "Dosya: %1, yok").arg(shown(filter.file));
    const QString size = QString::number(filter.file_size.value_or(0));
    if (!filter.version) return translate("coverage", "Dosya: %1, %2 bayt, sürüm bilgisi yok").arg(shown(filter.file), size);
    return translate("coverage", "Dosya: %1, %2 bayt, sürüm %3")
        .arg(shown(filter.file), size, QString::fromStdString(version_string(*filter.version)));
}

QString service_line(const filter_reading& filter) {
    if (!filter.start) return translate("coverage", "Hizmet: %1").arg(service_word(filter.service));
    return translate("coverage", "Hizmet: %1, Start %2").arg(service_word(filter.service), QString::number(*filter.start));
}

QString upper_filters_line(const filter_reading& filter) {
    if (!filter.upper_filters) return translate("coverage", "UpperFilters: (değer yok)");
    if (filter.upper_filters->empty()) return translate("coverage", "UpperFilters: (boş)");
    QStringList entries;
    for (const std::u16string& entry : *filter.upper_filters) entries << shown(entry);
    return translate("coverage", "UpperFilters: %1").arg(entries.join(QStringLiteral(", ")));
}

}  // namespace

QString findings_summary(const coverage_findings& findings) {
    const int unreached = static_cast<int>(findings.unreached.size());
    const int not_working = static_cast<int>(findings.not_working.size());
    QStringList said;
    if (unreached > 0) said << translate("coverage", "%n cihaz sürücüye ulaşmıyor", nullptr, unreached);
    if (not_working > 0) said << translate("coverage", "%n cihaz çalışmıyor", nullptr, not_working);
    return said.join(QStringLiteral(", "));
}

QString finding_text(const finding& found) {
    const QString description = found.device.description.empty() ? QStringLiteral("?") : shown(found.device.description);
    return QStringLiteral("%1 \u2014 %2\n%3").arg(description, shown(found.device.hardware_ids.front()), cause_text(found));
}

QString findings_details(const coverage_findings& findings) {
    QStringList details;
    for (const std::vector<finding>* group : {&findings.unreached, &findings.not_working}) {
        for (const finding& found : *group) details << finding_text(found);
    }
    return details.join(QLatin1Char('\n'));
}

QString driver_state_hint(driver_state state, const driver_installation& installation) {
    switch (state) {
        case driver_state::running:
        case driver_state::failing:
            return {};
        case driver_state::not_installed:
            return translate("coverage", "Interception sürücüsü kurulu değil.");
        case driver_state::installed_not_running:
            return translate("coverage", "Interception sürücüsü kurulu ama çalışmıyor: bilgisayarı yeniden başlatın.");
        case driver_state::incomplete: {
            QStringList missing;
            for (const installation_part part : missing_parts(installation)) missing << part_name(part);
            return translate("coverage", "Interception sürücüsünün kurulumu eksik: %1.").arg(missing.join(QStringLiteral(", ")));
        }
    }
    return {};
}

QString verdict_text(filter_verdict verdict, filter_kind kind, const driver_installation& installation) {
    switch (verdict) {
        case filter_verdict::ok:
            return {};
        case filter_verdict::restart_to_finish_install:
            return translate("coverage", "Kurulum tamamlanmamış: bilgisayarı yeniden başlatın.");
        case filter_verdict::restart_to_finish_uninstall:
            return translate("coverage", "Kaldırma tamamlanmamış: bilgisayarı yeniden başlatın; sürücü o zaman tamamen gider.");
        case filter_verdict::danger_missing_file:
            return translate("coverage",
                             "\u26D4 Bilgisayarı yeniden başlatmayın: sınıfın UpperFilters değeri var olmayan bir süzgeci "
                             "(%1) adlandırıyor; Windows açıldığında bu türden hiçbir cihaz çalışmaz. Önce aşağıdaki "
                             "kurtarma adımlarını uygulayın ya da sürücüyü yeniden kurup düzgünce kaldırın.")
                .arg(text_of(filter_name(kind)));
        case filter_verdict::incomplete:
            return driver_state_hint(driver_state::incomplete, installation);
        case filter_verdict::not_installed:
            break;
    }
    return driver_state_hint(driver_state::not_installed, installation);
}

QString verdict_summary(filter_verdict verdict) {
    switch (verdict) {
        case filter_verdict::ok:
        case filter_verdict::danger_missing_file:
            return {};
        case filter_verdict::restart_to_finish_install:
            return translate("coverage", "Kurulum tamamlanmamış");
        case filter_verdict::restart_to_finish_uninstall:
            return translate("coverage", "Kaldırma tamamlanmamış");
        case filter_verdict::incomplete:
            return translate("coverage", "Interception sürücüsünün kurulumu eksik");
        case filter_verdict::not_installed:
            break;
    }
    return translate("coverage", "Interception sürücüsü kurulu değil");
}

QString health_summary(const driver_health& health) {
    return once_each({verdict_summary(verdict_of(health.keyboard, health.installation)),
                      verdict_summary(verdict_of(health.mouse, health.installation))})
        .join(QStringLiteral(", "));
}

QString health_details(const driver_health& health) {
    const filter_verdict keyboard = verdict_of(health.keyboard, health.installation);
    const filter_verdict mouse = verdict_of(health.mouse, health.installation);
    QStringList lines;
    if (keyboard == filter_verdict::ok && mouse != filter_verdict::ok) {
        lines << translate("coverage", "klavye süzgeci çalışıyor, mouse süzgeci çalışmıyor");
    } else if (keyboard != filter_verdict::ok && mouse == filter_verdict::ok) {
        lines << translate("coverage", "klavye süzgeci çalışmıyor, mouse süzgeci çalışıyor");
    }
    lines << once_each({verdict_text(keyboard, filter_kind::keyboard, health.installation),
                        verdict_text(mouse, filter_kind::mouse, health.installation)});
    return lines.join(QLatin1Char('\n'));
}

QString recovery_text(const recovery_sheet& sheet) {
    QStringList lines{translate("coverage", "Kurtarma adımları (program hiçbir şeyi kendisi değiştirmez):")};
    const std::vector<recovery_step> steps = recovery_steps(sheet);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        lines << QStringLiteral("%1. %2").arg(QString::number(i + 1), step_text(steps[i]));
    }
    lines << translate("coverage",
                       "Kurtarma ortamı sistem sürücüsünü başka bir harfle gösterebilir: dir %1 klasörü göstermezse "
                       "sıradaki harfi deneyin (dir %2) ve komutlarda bulduğunuz harfi kullanın.")
                 .arg(text_of(sheet.windows_directory), text_of(on_next_drive(sheet.windows_directory)));
    return lines.join(QLatin1Char('\n'));
}

QString filter_report(const filter_reading& filter, const driver_installation& installation) {
    const filter_verdict verdict = verdict_of(filter, installation);
    const QString said = verdict == filter_verdict::ok ? translate("coverage", "çalışıyor", "a filter")
                                                        : verdict_text(verdict, filter.kind, installation);
    const QString name = text_of(filter_name(filter.kind));
    const QString title = filter.kind == filter_kind::keyboard
                              ? translate("coverage", "Klavye süzgeci (%1): %2").arg(name, said)
                              : translate("coverage", "Mouse süzgeci (%1): %2").arg(name, said);
    return QStringList{title, file_line(filter), service_line(filter), upper_filters_line(filter)}.join(
        QStringLiteral("\n  "));
}

QString driver_error_hint(driver_state state, win32::DWORD windows_error, const driver_installation& installation) {
    if (state != driver_state::failing) return driver_state_hint(state, installation);
    return static_cast<win32::LONG>(windows_error) == win32::ERROR_ACCESS_DENIED
               ? translate("coverage", "Interception sürücüsüne erişim reddedildi.")
               : QString();
}

QString driver_error_hint(driver_state state, win32::DWORD windows_error, const driver_health& health) {
    const QString details = health_details(health);
    if (state == driver_state::failing || state == driver_state::running || details.isEmpty()) {
        return driver_error_hint(state, windows_error, health.installation);
    }
    const std::optional<recovery_sheet> sheet = recovery_sheet_of(health);
    return sheet ? details + QStringLiteral("\n\n") + recovery_text(*sheet) : details;
}

QString driver_failure_hint(const std::exception& error) {
    const std::optional<driver_failure_facts> facts = driver_failure_facts_now(error);
    if (!facts) return {};
    return driver_error_hint(facts->state, facts->windows_error, facts->health);
}
