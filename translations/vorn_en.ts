<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="tr">
<context>
    <name>DeviceFinderWindow</name>
    <message>
        <source>Klavye: %1</source>
        <translation>Keyboard: %1</translation>
    </message>
    <message>
        <source>Mouse : %1</source>
        <translation>Mouse   : %1</translation>
    </message>
    <message>
        <source>⛔ Yeniden başlatmayın</source>
        <translation>⛔ Do not restart</translation>
    </message>
    <message>
        <source>📋 Kurtarma adımlarını kopyala</source>
        <translation>📋 Copy the recovery steps</translation>
    </message>
    <message>
        <source>Tamam</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>VORN - Mouse &amp; Klavye Cihaz Tespiti</source>
        <translation>VORN - Mouse &amp; Keyboard Device Finder</translation>
    </message>
    <message>
        <source>Listeden tahmin etme → Test ile dinleyip gerçek ID’yi yakala.</source>
        <translation>Don’t guess from the list → test, listen and catch the real ID.</translation>
    </message>
    <message>
        <source>🌐 EN</source>
        <translation>🌐 TR</translation>
    </message>
    <message>
        <source>İngilizceye geç (English)</source>
        <translation>Switch to Turkish (Türkçe)</translation>
    </message>
    <message>
        <source>🔄 Yenile</source>
        <translation>🔄 Refresh</translation>
    </message>
    <message>
        <source>⌨️ Klavyeler</source>
        <translation>⌨️ Keyboards</translation>
    </message>
    <message>
        <source>⌨️ Klavye Test (1 tuşa bas)</source>
        <translation>⌨️ Keyboard Test (press 1 key)</translation>
    </message>
    <message>
        <source>🖱️ Mouse&apos;lar</source>
        <translation>🖱️ Mice</translation>
    </message>
    <message>
        <source>🖱️ Sol Tık Test (1 kez tıkla)</source>
        <translation>🖱️ Left-Click Test (click once)</translation>
    </message>
    <message>
        <source>📝 Kullanım Notları</source>
        <translation>📝 Notes</translation>
    </message>
    <message>
        <source>• Sol Tık Test: 1 sol tıkla → event üreten Device gerçek mouse olur.</source>
        <translation>• Left-Click Test: click left once → the Device that sends the event is the real mouse.</translation>
    </message>
    <message>
        <source>• Klavye Test: 1 tuşa bas → event üreten Device gerçek klavye olur.</source>
        <translation>• Keyboard Test: press 1 key → the Device that sends the event is the real keyboard.</translation>
    </message>
    <message>
        <source>• (dup) normal: aynı fiziksel cihazın farklı HID arayüzleri olabilir.</source>
        <translation>• (dup) is normal: one physical device can have several HID interfaces.</translation>
    </message>
    <message>
        <source>✅ Seçili Cihazlar</source>
        <translation>✅ Selected Devices</translation>
    </message>
</context>
<context>
    <name>MonitorWindow</name>
    <message>
        <source>Canlı izleme — Device %1</source>
        <translation>Live monitor — Device %1</translation>
    </message>
    <message>
        <source>🧹 Temizle</source>
        <translation>🧹 Clear</translation>
    </message>
    <message>
        <source>📋 Kopyala</source>
        <translation>📋 Copy</translation>
    </message>
    <message>
        <source>❌ İzleme durdu: %1</source>
        <translation>❌ Watch stopped: %1</translation>
    </message>
</context>
<context>
    <name>RowCopying</name>
    <message>
        <source>📋 Donanım kimliğini kopyala</source>
        <translation>📋 Copy hardware ID</translation>
    </message>
    <message>
        <source>📋 Cihaz numarasını kopyala</source>
        <translation>📋 Copy device number</translation>
    </message>
    <message>
        <source>📋 Satırı kopyala</source>
        <translation>📋 Copy row</translation>
    </message>
    <message>
        <source>👁️ Canlı izle</source>
        <translation>👁️ Watch live</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source> ya da </source>
        <translation> or </translation>
    </message>
    <message>
        <source>Her biçimle ve pencereyle: %1</source>
        <translation>With every form and the window: %1</translation>
    </message>
    <message>
        <source>%1 ile: %2</source>
        <translation>With %1: %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; bir değer ister.</source>
        <translation>Missing value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; değer almaz.</source>
        <translation>Unexpected value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Bilinmeyen seçenek &apos;%1&apos;.</source>
        <translation>Unknown option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Bilinmeyen seçenekler: %1.</source>
        <translation>Unknown options: %1.</translation>
    </message>
    <message>
        <source>%1 yalnız bir kez verilebilir.</source>
        <translation>%1 may be given only once.</translation>
    </message>
    <message>
        <source>%1 tek başına verilir.</source>
        <translation>%1 go alone.</translation>
    </message>
    <message>
        <source> ve </source>
        <translation> and </translation>
    </message>
    <message>
        <source>%1, %2 ile verilir.</source>
        <translation>%1 goes with %2.</translation>
    </message>
    <message>
        <source>%1 (bkz. --help)</source>
        <translation>%1 (see --help)</translation>
    </message>
    <message>
        <source>Yeniden eşleyiciler için biçimler, kimliği tutan her yuva için:</source>
        <translation>The forms for remappers, for every slot that holds the ID:</translation>
    </message>
    <message>
        <source>windows-interception-keyboard-hwids (&quot;65,0,67,0,...&quot;)
(ya da -mouse-hwids): sürücünün yanıtı, bayt bayt,
kanata&apos;nın karşılaştırdığı gibi; kanata&apos;nın defcfg&apos;sine yazın:</source>
        <translation>windows-interception-keyboard-hwids (&quot;65,0,67,0,...&quot;)
(or -mouse-hwids): the driver&apos;s reply, byte by byte, as
kanata compares it; put it in kanata&apos;s defcfg:</translation>
    </message>
    <message>
        <source>AutoHotInterception&apos;ın yuvanın kimliğini (1-20) tutamacından
bulan çağrısı; bir AutoHotkey v2 betiğinde:</source>
        <translation>AutoHotInterception&apos;s call that finds the slot&apos;s ID (1-20)
by its handle; in an AutoHotkey v2 script:</translation>
    </message>
    <message>
        <source>--list --json her yuvanın interception_id (1-20), reply_bytes (kanata&apos;nın
listesi), ahi_handle_instance ve ahi_vid_pid_instance değerlerini verir; bir
biçim yapılamayan yerde null.</source>
        <translation>--list --json gives each slot&apos;s interception_id (1-20), reply_bytes (kanata&apos;s
list), ahi_handle_instance and ahi_vid_pid_instance, null where a form cannot
be made.</translation>
    </message>
    <message>
        <source>Kullanım: %1 [seçenekler]</source>
        <translation>Usage: %1 [options]</translation>
    </message>
    <message>
        <source>Interception sürücüsünün yirmi cihaz yuvasını listeler ve klavyenizin ve mouse&apos;unuzun yuvasını bulur.
Aşağıdaki seçeneklerden --language dışında hiçbiri verilmezse pencereyi açar ve diğer her değişkeni Qt&apos;ye bırakır.</source>
        <translation>Lists the Interception driver&apos;s twenty device slots and finds the one of your keyboard and mouse.
Without any of the options below but --language it opens the window, and leaves every other argument to Qt.</translation>
    </message>
    <message>
        <source>Seçenekler:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Beklenmeyen değişken &apos;%1&apos;.</source>
        <translation>Unexpected argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--kind keyboard ya da mouse olur, &apos;%1&apos; değil.</source>
        <translation>--kind is keyboard or mouse, not &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--format kanata ya da ahi olur, &apos;%1&apos; değil.</source>
        <translation>--format is kanata or ahi, not &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--slot 0 ile 19 arasında bir sayıdır, &apos;%1&apos; değil.</source>
        <translation>--slot is a number from 0 to 19, not &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--count pozitif bir tam sayıdır, &apos;%1&apos; değil.</source>
        <translation>--count is a positive whole number, not &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--seconds pozitif bir sayıdır, &apos;%1&apos; değil.</source>
        <translation>--seconds is a positive number, not &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--seconds en çok %1 (366 gün) olur, &apos;%2&apos; değil.</source>
        <translation>--seconds is at most %1 (366 days), not &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>--language tr ya da en olur, &apos;%1&apos; değil.</source>
        <translation>--language is tr or en, not &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--find bir donanım kimliği ister.</source>
        <translation>--find needs a hardware ID.</translation>
    </message>
    <message>
        <source>--format ile --json birlikte verilmez.</source>
        <translation>--format and --json go alone.</translation>
    </message>
    <message>
        <source>Yuva %1 bir %2 yuvası değil (klavyeler 0-9, mouse&apos;lar 10-19).</source>
        <translation>Slot %1 is not a %2 slot (keyboards 0-9, mice 10-19).</translation>
    </message>
    <message>
        <source>yalnız &lt;kind&gt; yuvalarına bak.</source>
        <translation>look only at &lt;kind&gt; slots.</translation>
    </message>
    <message>
        <source>JSON yaz.</source>
        <translation>print JSON.</translation>
    </message>
    <message>
        <source>bulunan yuvaları bir yeniden eşleyicinin yapılandırmasında yaz: kanata ya da ahi (AutoHotInterception).</source>
        <translation>print the found slots in the configuration of a remapper, kanata or ahi (AutoHotInterception).</translation>
    </message>
    <message>
        <source>&lt;n&gt; yuvasını izle (0-19); yinelenebilir.</source>
        <translation>watch slot &lt;n&gt; (0-19); repeatable.</translation>
    </message>
    <message>
        <source>&lt;k&gt; vuruştan sonra dur.</source>
        <translation>stop after &lt;k&gt; strokes.</translation>
    </message>
    <message>
        <source>&lt;s&gt; saniye sonra dur, en çok 366 gün.</source>
        <translation>stop after &lt;s&gt; seconds, at most 366 days.</translation>
    </message>
    <message>
        <source>metinlerin dili: tr (Türkçe) ya da en (İngilizce); yoksa VORN_LANGUAGE, sonra pencerede seçilen dil, sonra sistemin dili.</source>
        <translation>the language of the texts: tr (Turkish) or en (English); else VORN_LANGUAGE, then the language chosen in the window, then the system&apos;s.</translation>
    </message>
    <message>
        <source>Yirmi yuvayı yaz ve çık.</source>
        <translation>Print the twenty slots and exit.</translation>
    </message>
    <message>
        <source>Donanım kimlikleri &lt;id&gt; tutan her yuvanın numarasını yaz.</source>
        <translation>Print the number of every slot whose hardware IDs hold &lt;id&gt;.</translation>
    </message>
    <message>
        <source>Sürücünün ulaşmadığı cihazları ve nedenlerini yaz ve çık.</source>
        <translation>Print the devices that the driver does not reach, and why, and exit.</translation>
    </message>
    <message>
        <source>Yuvaların her vuruşunu geldikçe, satır satır, durdurulana dek (Ctrl+C) yaz. Vuruşlar sisteme yine ulaşır.</source>
        <translation>Print every stroke of the slots as it comes, one a line, until stopped (Ctrl+C). The strokes still reach the system.</translation>
    </message>
    <message>
        <source>Bu yardımı yaz ve çık.</source>
        <translation>Print this help and exit.</translation>
    </message>
    <message>
        <source>Sürümü yaz ve çık.</source>
        <translation>Print the version and exit.</translation>
    </message>
    <message>
        <source>Klavye yuvaları: %1/10 dolu, mouse yuvaları: %2/10 dolu</source>
        <translation>Keyboard slots: %1/10 in use, mouse slots: %2/10 in use</translation>
    </message>
    <message>
        <source>Her cihaz sürücüye ulaşıyor.</source>
        <translation>The driver reaches every device.</translation>
    </message>
    <message>
        <source>Standart çıktı yazılamadı: %1.</source>
        <translation>Standard output could not be written: %1.</translation>
    </message>
    <message>
        <source>Standart hata yazılamadı: %1.</source>
        <translation>Standard error could not be written: %1.</translation>
    </message>
    <message>
        <source>Yuva %1 için AutoHotInterception&apos;a verilebilecek bir tutamaç yok.</source>
        <translation>Slot %1 has no handle that AutoHotInterception can be given.</translation>
    </message>
    <message>
        <source>Yuva %1 için kanata&apos;ya verilebilecek bir yanıt yok.</source>
        <translation>Slot %1 has no reply that kanata can be given.</translation>
    </message>
    <message>
        <source>Kullanılan yuvaları, sonra başka bir yuvaya geçen, çıkan ya da gelen her cihazı ve uykudan her dönüşü satır satır, durdurulana dek (Ctrl+C) yaz. Süzgeç koymaz, vuruş almaz.</source>
        <translation>Print the slots in use, then each device that moves to another slot, leaves or comes, and each wake from sleep, one a line, until stopped (Ctrl+C). Sets no filter and takes no stroke.</translation>
    </message>
</context>
<context>
    <name>console</name>
    <message>
        <source>Windows hata kodu: %1</source>
        <translation>Windows error code: %1</translation>
    </message>
    <message>
        <source>VORN - Mouse &amp; Klavye Cihaz Tespiti</source>
        <translation>VORN - Mouse &amp; Keyboard Device Finder</translation>
    </message>
</context>
<context>
    <name>coverage</name>
    <message>
        <source>10 klavye yuvasının hepsi dolu: bu cihaz sürücüye ulaşmaz. Kullanmadığınız bir klavyeyi çıkarıp bilgisayarı yeniden başlatın</source>
        <translation>All 10 keyboard slots are in use: the driver does not reach this device. Unplug a keyboard you do not use and restart the computer</translation>
    </message>
    <message>
        <source>10 mouse yuvasının hepsi dolu: bu cihaz sürücüye ulaşmaz. Kullanmadığınız bir mouse&apos;u çıkarıp bilgisayarı yeniden başlatın</source>
        <translation>All 10 mouse slots are in use: the driver does not reach this device. Unplug a mouse you do not use and restart the computer</translation>
    </message>
    <message>
        <source>Bilgisayarı yeniden başlatın: cihaz sürücüden önce başlamış ya da yuva numaraları tükenmiş</source>
        <translation>Restart the computer: the device started before the driver, or the slot numbers are used up</translation>
    </message>
    <message>
        <source>Windows bu cihazı devre dışı bırakmış (sorun kodu 22): Aygıt Yöneticisi&apos;nden etkinleştirin</source>
        <translation>Windows has disabled this device (problem code 22): enable it in Device Manager</translation>
    </message>
    <message>
        <source>Windows bu cihazda bir sorun bildiriyor (sorun kodu %1): Aygıt Yöneticisi&apos;nde cihazın durumuna bakın</source>
        <translation>Windows reports a problem with this device (problem code %1): see its status in Device Manager</translation>
    </message>
    <message>
        <source>Windows bu cihazı başlatmamış: Aygıt Yöneticisi&apos;nde cihazın durumuna bakın</source>
        <translation>Windows has not started this device: see its status in Device Manager</translation>
    </message>
    <message>
        <source>keyboard hizmeti (Services\keyboard, keyboard.sys)</source>
        <translation>the keyboard service (Services\keyboard, keyboard.sys)</translation>
    </message>
    <message>
        <source>mouse hizmeti (Services\mouse, mouse.sys)</source>
        <translation>the mouse service (Services\mouse, mouse.sys)</translation>
    </message>
    <message>
        <source>klavye sınıfının UpperFilters değerinde keyboard</source>
        <translation>keyboard in the keyboard class&apos;s UpperFilters</translation>
    </message>
    <message>
        <source>mouse sınıfının UpperFilters değerinde mouse</source>
        <translation>mouse in the mouse class&apos;s UpperFilters</translation>
    </message>
    <message>
        <source>çalışıyor</source>
        <comment>a service</comment>
        <translation>running</translation>
    </message>
    <message>
        <source>durmuş</source>
        <comment>a service</comment>
        <translation>stopped</translation>
    </message>
    <message>
        <source>yok</source>
        <comment>a service</comment>
        <translation>absent</translation>
    </message>
    <message>
        <source>Windows Kurtarma Ortamı&apos;nda komut istemini açın: Sorun Gider → Gelişmiş seçenekler → Komut İstemi.</source>
        <translation>Open the command prompt in the Windows Recovery Environment: Troubleshoot → Advanced options → Command Prompt.</translation>
    </message>
    <message>
        <source>%1 — etkin denetim kümesi okunamadı: Current 0x1 değilse aşağıda ControlSet001 yerine o sayıyı üç haneyle yazın (0x2 için ControlSet002).</source>
        <translation>%1 — the active control set could not be read: if Current is not 0x1, write that number with three digits instead of ControlSet001 below (ControlSet002 for 0x2).</translation>
    </message>
    <message>
        <source>regedit&apos;i açın ve %1 anahtarının UpperFilters değerinden yalnızca %2 satırını silin (diğer girişler komut satırına olduğu gibi yazılamıyor)</source>
        <translation>open regedit and delete only the %2 line from the UpperFilters value of the key %1 (the other entries cannot be written on the command line as they are)</translation>
    </message>
    <message>
        <source>Dosya: Services\%1 anahtarında ImagePath yok</source>
        <translation>File: no ImagePath in the Services\%1 key</translation>
    </message>
    <message>
        <source>Dosya: %1, yok</source>
        <translation>File: %1, missing</translation>
    </message>
    <message>
        <source>Dosya: %1, %2 bayt, sürüm bilgisi yok</source>
        <translation>File: %1, %2 bytes, no version information</translation>
    </message>
    <message>
        <source>Dosya: %1, %2 bayt, sürüm %3</source>
        <translation>File: %1, %2 bytes, version %3</translation>
    </message>
    <message>
        <source>Hizmet: %1</source>
        <translation>Service: %1</translation>
    </message>
    <message>
        <source>Hizmet: %1, Start %2</source>
        <translation>Service: %1, Start %2</translation>
    </message>
    <message>
        <source>UpperFilters: (değer yok)</source>
        <translation>UpperFilters: (no value)</translation>
    </message>
    <message>
        <source>UpperFilters: (boş)</source>
        <translation>UpperFilters: (empty)</translation>
    </message>
    <message>
        <source>UpperFilters: %1</source>
        <translation>UpperFilters: %1</translation>
    </message>
    <message>
        <source>Interception sürücüsü kurulu değil.</source>
        <translation>The Interception driver is not installed.</translation>
    </message>
    <message>
        <source>Interception sürücüsü kurulu ama çalışmıyor: bilgisayarı yeniden başlatın.</source>
        <translation>The Interception driver is installed but not running: restart the computer.</translation>
    </message>
    <message>
        <source>Interception sürücüsünün kurulumu eksik: %1.</source>
        <translation>The Interception driver&apos;s installation is incomplete; missing: %1.</translation>
    </message>
    <message>
        <source>Kurulum tamamlanmamış: bilgisayarı yeniden başlatın.</source>
        <translation>The installation is not finished: restart the computer.</translation>
    </message>
    <message>
        <source>Kaldırma tamamlanmamış: bilgisayarı yeniden başlatın; sürücü o zaman tamamen gider.</source>
        <translation>The removal is not finished: restart the computer; the driver is then gone for good.</translation>
    </message>
    <message>
        <source>⛔ Bilgisayarı yeniden başlatmayın: sınıfın UpperFilters değeri var olmayan bir süzgeci (%1) adlandırıyor; Windows açıldığında bu türden hiçbir cihaz çalışmaz. Önce aşağıdaki kurtarma adımlarını uygulayın ya da sürücüyü yeniden kurup düzgünce kaldırın.</source>
        <translation>⛔ Do not restart the computer: the class&apos;s UpperFilters names a filter that does not exist (%1); when Windows starts, no device of this kind will work. First follow the recovery steps below, or install the driver again and remove it properly.</translation>
    </message>
    <message>
        <source>Kurulum tamamlanmamış</source>
        <translation>Installation not finished</translation>
    </message>
    <message>
        <source>Kaldırma tamamlanmamış</source>
        <translation>Removal not finished</translation>
    </message>
    <message>
        <source>Interception sürücüsünün kurulumu eksik</source>
        <translation>The Interception driver&apos;s installation is incomplete</translation>
    </message>
    <message>
        <source>Interception sürücüsü kurulu değil</source>
        <translation>The Interception driver is not installed</translation>
    </message>
    <message>
        <source>klavye süzgeci çalışıyor, mouse süzgeci çalışmıyor</source>
        <translation>the keyboard filter works, the mouse filter does not</translation>
    </message>
    <message>
        <source>klavye süzgeci çalışmıyor, mouse süzgeci çalışıyor</source>
        <translation>the keyboard filter does not work, the mouse filter does</translation>
    </message>
    <message>
        <source>Kurtarma adımları (program hiçbir şeyi kendisi değiştirmez):</source>
        <translation>Recovery steps (the program changes nothing itself):</translation>
    </message>
    <message>
        <source>Kurtarma ortamı sistem sürücüsünü başka bir harfle gösterebilir: dir %1 klasörü göstermezse sıradaki harfi deneyin (dir %2) ve komutlarda bulduğunuz harfi kullanın.</source>
        <translation>The recovery environment may show the system drive under another letter: if dir %1 does not show the folder, try the next letter (dir %2) and use the letter you found in the commands.</translation>
    </message>
    <message>
        <source>çalışıyor</source>
        <comment>a filter</comment>
        <translation>working</translation>
    </message>
    <message>
        <source>Klavye süzgeci (%1): %2</source>
        <translation>Keyboard filter (%1): %2</translation>
    </message>
    <message>
        <source>Mouse süzgeci (%1): %2</source>
        <translation>Mouse filter (%1): %2</translation>
    </message>
    <message>
        <source>Interception sürücüsüne erişim reddedildi.</source>
        <translation>Access to the Interception driver was denied.</translation>
    </message>
    <message numerus="yes">
        <source>%n cihaz sürücüye ulaşmıyor</source>
        <translation>
            <numerusform>%n device is not reached by the driver</numerusform>
            <numerusform>%n devices are not reached by the driver</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cihaz çalışmıyor</source>
        <translation>
            <numerusform>%n device is not working</numerusform>
            <numerusform>%n devices are not working</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>device_rows</name>
    <message>
        <source>Açıklamanın kaynağı: %1</source>
        <translation>Where the description comes from: %1</translation>
    </message>
</context>
<context>
    <name>monitor</name>
    <message>
        <source>sol</source>
        <translation>left</translation>
    </message>
    <message>
        <source>sağ</source>
        <translation>right</translation>
    </message>
    <message>
        <source>orta</source>
        <translation>middle</translation>
    </message>
    <message>
        <source>klavye</source>
        <translation>keyboard</translation>
    </message>
    <message>
        <source>bırakıldı</source>
        <translation>up</translation>
    </message>
    <message>
        <source>basıldı</source>
        <translation>down</translation>
    </message>
    <message>
        <source>diğer %1</source>
        <translation>other %1</translation>
    </message>
    <message>
        <source>mouse</source>
        <translation>mouse</translation>
    </message>
    <message>
        <source>tekerlek %1</source>
        <translation>wheel %1</translation>
    </message>
    <message>
        <source>yatay tekerlek %1</source>
        <translation>hwheel %1</translation>
    </message>
    <message>
        <source>mutlak x %1 y %2</source>
        <translation>absolute x %1 y %2</translation>
    </message>
    <message>
        <source>bayraklar %1</source>
        <translation>flags %1</translation>
    </message>
    <message>
        <source>Cihaz</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Tür</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Kod / tuşlar</source>
        <translation>Code / buttons</translation>
    </message>
    <message>
        <source>Ad / tekerlek</source>
        <translation>Name / wheel</translation>
    </message>
    <message>
        <source>Durum / hareket</source>
        <translation>State / movement</translation>
    </message>
    <message>
        <source>Bitler</source>
        <translation>Bits</translation>
    </message>
    <message numerus="yes">
        <source>… %1 satır atlandı</source>
        <translation>
            <numerusform>… %1 line dropped</numerusform>
            <numerusform>… %1 lines dropped</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>script_copy_menu</name>
    <message>
        <source>kanata yapılandırmasının defcfg bölümüne yapıştırın: kanata bu cihazı yalnız bu bayt listesiyle tanır.</source>
        <translation>Paste it into the defcfg of your kanata configuration: kanata knows this device only by this byte list.</translation>
    </message>
    <message>
        <source>AutoHotInterception: kimlikten</source>
        <translation>AutoHotInterception: by ID</translation>
    </message>
    <message>
        <source>AutoHotkey v2 betiğinize yapıştırın: AutoHotInterception cihazın numarasını donanım kimliğinden bulur.</source>
        <translation>Paste it into your AutoHotkey v2 script: AutoHotInterception finds the device&apos;s number from its hardware ID.</translation>
    </message>
    <message>
        <source>AutoHotInterception: VID/PID&apos;den</source>
        <translation>AutoHotInterception: by VID/PID</translation>
    </message>
    <message>
        <source>AutoHotkey v2 betiğinize yapıştırın: AutoHotInterception cihazın numarasını VID ve PID&apos;sinden bulur.</source>
        <translation>Paste it into your AutoHotkey v2 script: AutoHotInterception finds the device&apos;s number from its VID and PID.</translation>
    </message>
    <message>
        <source>Interception sürücüsünün C arayüzünü ya da AutoHotInterception&apos;ı kullanan betiğe cihaz numarası olarak yazın.</source>
        <translation>Write it as the device number in a script that uses the Interception driver&apos;s C interface or AutoHotInterception.</translation>
    </message>
    <message>
        <source>📋 Betik için kopyala</source>
        <translation>📋 Copy for a script</translation>
    </message>
    <message>
        <source>Interception numarası (1–20): %1</source>
        <translation>Interception number (1–20): %1</translation>
    </message>
</context>
<context>
    <name>slot_changes</name>
    <message>
        <source>Device %1 → Device %2</source>
        <translation>Device %1 → Device %2</translation>
    </message>
    <message>
        <source>Device %1 çıkarıldı</source>
        <translation>Device %1 unplugged</translation>
    </message>
    <message>
        <source>Device %1 takıldı</source>
        <translation>Device %1 plugged in</translation>
    </message>
    <message>
        <source>⛔ Klavye numarası kalmadı</source>
        <translation>⛔ No keyboard number left</translation>
    </message>
    <message>
        <source>⛔ Mouse numarası kalmadı</source>
        <translation>⛔ No mouse number left</translation>
    </message>
    <message>
        <source>⚠️ Klavye numarası: en fazla 1 kaldı</source>
        <translation>⚠️ Keyboard numbers: at most 1 left</translation>
    </message>
    <message>
        <source>⚠️ Mouse numarası: en fazla 1 kaldı</source>
        <translation>⚠️ Mouse numbers: at most 1 left</translation>
    </message>
    <message>
        <source>Sürücü, yeniden takılan ya da uykudan sonra yeniden bağlanan her cihaza yeni ve daha yüksek bir numara verir; kullanılan numaralar Windows yeniden başlayana dek boşa çıkmaz. Numaralar bitince yeni bağlanan cihaz, bilgisayar yeniden başlatılana dek çalışmayabilir.</source>
        <translation>The driver gives every device that is plugged in again, or connects again after sleep, a new and higher number; a number once used is free again only when Windows restarts. Once the numbers run out, a newly connected device may not work until the computer is restarted.</translation>
    </message>
    <message>
        <source>Yeniden başlatmaya dek yeni numara: klavye için en fazla %1, mouse için en fazla %2</source>
        <translation>New numbers until a restart: at most %1 for keyboards, at most %2 for mice</translation>
    </message>
    <message>
        <source>💤 Uykudan dönüldü</source>
        <translation>💤 Back from sleep</translation>
    </message>
    <message>
        <source>klavye</source>
        <translation>keyboard</translation>
    </message>
    <message>
        <source>mouse</source>
        <translation>mouse</translation>
    </message>
</context>
<context>
    <name>startup</name>
    <message>
        <source>Ekran çözünürlüğü: %1, %2</source>
        <translation>Screen resolution: %1, %2</translation>
    </message>
</context>
<context>
    <name>status</name>
    <message>
        <source>Hazır.</source>
        <translation>Ready.</translation>
    </message>
    <message>
        <source>Hazır. Taranan: %1 klavye, %2 mouse</source>
        <translation>Ready. Scanned: %1 keyboards, %2 mice</translation>
    </message>
    <message>
        <source>📋 Kopyalandı: %1</source>
        <translation>📋 Copied: %1</translation>
    </message>
    <message>
        <source>🔌 Cihazlar değişti, liste yenilendi</source>
        <translation>🔌 Devices changed, list refreshed</translation>
    </message>
    <message>
        <source>Dinleme başladı... (İşlem bitince otomatik seçilecek)</source>
        <translation>Listening started... (selected automatically when done)</translation>
    </message>
    <message>
        <source>⌨️ Dinleniyor... GERÇEK klavyeden 1 tuşa bas.</source>
        <translation>⌨️ Listening... press 1 key on the REAL keyboard.</translation>
    </message>
    <message>
        <source>🖱️ Dinleniyor... GERÇEK mouse ile 1 kez SOL TIK yap.</source>
        <translation>🖱️ Listening... LEFT-CLICK once with the REAL mouse.</translation>
    </message>
    <message>
        <source>❌ Dinleme başlatılamadı: %1</source>
        <translation>❌ Listening could not start: %1</translation>
    </message>
    <message>
        <source>❌ Dinleme durdu: %1</source>
        <translation>❌ Listening stopped: %1</translation>
    </message>
    <message>
        <source>✅ Gerçek Klavye bulundu: Device %1</source>
        <translation>✅ Real keyboard found: Device %1</translation>
    </message>
    <message>
        <source>✅ Gerçek Mouse bulundu: Device %1</source>
        <translation>✅ Real mouse found: Device %1</translation>
    </message>
    <message>
        <source>👁️ Canlı izleniyor: Device %1</source>
        <translation>👁️ Watching live: Device %1</translation>
    </message>
    <message numerus="yes">
        <source>⏹️ İzleme bitti: Device %1, %2 olay</source>
        <translation>
            <numerusform>⏹️ Watch ended: Device %1, %2 event</numerusform>
            <numerusform>⏹️ Watch ended: Device %1, %2 events</numerusform>
        </translation>
    </message>
    <message>
        <source>❌ İzleme durdu: %1</source>
        <translation>❌ Watch stopped: %1</translation>
    </message>
    <message>
        <source>%1 · 🔌 liste yenilendi</source>
        <translation>%1 · 🔌 list refreshed</translation>
    </message>
    <message>
        <source>💤 Uykudan dönüldü, liste yenilendi</source>
        <translation>💤 Back from sleep, list refreshed</translation>
    </message>
</context>
</TS>
