// The findings in the user's words: the summary, each device's lines and the driver's hints.
#include <gtest/gtest.h>

#include <string>

#include "coverage/coverage_text.h"

namespace {

finding found(device_kind kind, finding_cause cause, std::u16string description, win32::ULONG problem = 0) {
    finding made;
    made.device.kind = kind;
    made.device.hardware_ids = {u"HID\\VID_046D&PID_C31C&MI_00", u"HID_DEVICE"};
    made.device.description = std::move(description);
    made.device.problem_code = problem;
    made.cause = cause;
    return made;
}

TEST(CoverageText, TheSummaryCountsEachGroupAndJoinsThem) {
    const finding one = found(device_kind::keyboard, finding_cause::restart_needed, u"USB Klavye");
    struct {
        std::size_t unreached;
        std::size_t not_working;
        std::string summary;
    } const cases[] = {
        {0, 0, ""},
        {1, 0, "1 cihaz sürücüye ulaşmıyor"},
        {0, 2, "2 cihaz çalışmıyor"},
        {3, 1, "3 cihaz sürücüye ulaşmıyor, 1 cihaz çalışmıyor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summary);
        coverage_findings findings;
        findings.unreached.assign(c.unreached, one);
        findings.not_working.assign(c.not_working, one);
        EXPECT_EQ(findings_summary(findings), c.summary);
    }
}

TEST(CoverageText, EachDeviceGetsItsNameItsFirstIdItsCauseAndWhatToDo) {
    const std::string id = "HID\\VID_046D&PID_C31C&MI_00";
    struct {
        finding device;
        std::string text;
    } const cases[] = {
        {found(device_kind::keyboard, finding_cause::slots_full, u"USB Klavye"),
         "USB Klavye \u2014 " + id +
             "\n10 klavye yuvasının hepsi dolu: bu cihaz sürücüye ulaşmaz. Kullanmadığınız bir klavyeyi çıkarıp "
             "bilgisayarı yeniden başlatın"},
        {found(device_kind::mouse, finding_cause::slots_full, u"Fare"),
         "Fare \u2014 " + id +
             "\n10 mouse yuvasının hepsi dolu: bu cihaz sürücüye ulaşmaz. Kullanmadığınız bir mouse'u çıkarıp "
             "bilgisayarı yeniden başlatın"},
        {found(device_kind::mouse, finding_cause::restart_needed, u""),
         "? \u2014 " + id +
             "\nBilgisayarı yeniden başlatın: cihaz sürücüden önce başlamış ya da yuva numaraları tükenmiş"},
        {found(device_kind::keyboard, finding_cause::disabled, u"USB Klavye", 22),
         "USB Klavye \u2014 " + id +
             "\nWindows bu cihazı devre dışı bırakmış (sorun kodu 22): Aygıt Yöneticisi'nden etkinleştirin"},
        {found(device_kind::keyboard, finding_cause::problem, u"USB Klavye", 43),
         "USB Klavye \u2014 " + id +
             "\nWindows bu cihazda bir sorun bildiriyor (sorun kodu 43): Aygıt Yöneticisi'nde cihazın durumuna bakın"},
        {found(device_kind::keyboard, finding_cause::not_started, u"Ad\tı\nvar"),
         "Ad ı var \u2014 " + id + "\nWindows bu cihazı başlatmamış: Aygıt Yöneticisi'nde cihazın durumuna bakın"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(finding_text(c.device), c.text);
    }
}

TEST(CoverageText, TheDetailsListTheUnreachedFirstThenTheDevicesNotWorking) {
    coverage_findings findings;
    findings.not_working.push_back(found(device_kind::keyboard, finding_cause::disabled, u"B", 22));
    findings.unreached.push_back(found(device_kind::mouse, finding_cause::restart_needed, u"A"));
    EXPECT_EQ(findings_details(findings), finding_text(findings.unreached[0]) + "\n" +
                                               finding_text(findings.not_working[0]));
    EXPECT_EQ(findings_details({}), "");
}

TEST(CoverageText, ARunningDriverNeedsNoHint) {
    EXPECT_EQ(driver_state_hint(driver_state::running, {}), "");
}

}  // namespace
