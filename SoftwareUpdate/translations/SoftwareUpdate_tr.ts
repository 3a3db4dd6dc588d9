<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>DownloadView</name>
    <message>
        <source>Software Update</source>
        <translation>Yazılım Güncellemesi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Install and Relaunch</source>
        <translation>Yükle ve Yeniden Başlat</translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <source>Software Update</source>
        <translation>Yazılım Güncellemesi</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate::DownloadView</name>
    <message>
        <source>Checking for update...</source>
        <translation>Güncelleme denetleniyor...</translation>
    </message>
    <message>
        <source>Downloading update...</source>
        <translation>Güncelleme indiriliyor...</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <comment>Download progress</comment>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Extracting...</source>
        <translation>Ayıklanıyor...</translation>
    </message>
    <message>
        <source>Ready to Install</source>
        <translation>Yüklemeye hazır</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Yükleniyor...</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate::InstallerController</name>
    <message>
        <source>Please download and install it manually from our site or contact us via %1.</source>
        <translation>Lütfen sitemizden elle indirip yükleyin veya %1 üzerinden bizimle iletişime geçin.</translation>
    </message>
    <message>
        <source>Can&apos;t automatically update application!</source>
        <translation>Uygulama otomatik olarak güncellenemiyor!</translation>
    </message>
    <message>
        <source>View Site</source>
        <translation>Siteyi Görüntüle</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate::Manager</name>
    <message>
        <source>Ready to update to version %1</source>
        <translation>%1 sürümüne güncellemeye hazır</translation>
    </message>
    <message>
        <source>Restart the application to install the update.</source>
        <translation>Güncellemeyi yüklemek için uygulamayı yeniden başlatın.</translation>
    </message>
    <message>
        <source>Restart Now</source>
        <translation>Şimdi Yeniden Başlat</translation>
    </message>
    <message>
        <source>Updates in progress</source>
        <translation>Güncellemeler sürüyor</translation>
    </message>
    <message>
        <source>Software updates are currently being installed. It may take several minutes.</source>
        <translation>Yazılım güncellemeleri yükleniyor. Bu işlem birkaç dakika sürebilir.</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate::ManagerController</name>
    <message>
        <source>You&apos;re up-to-date!</source>
        <translation>Güncelsiniz!</translation>
    </message>
    <message>
        <source>%1 %2 is currently the newest version available.</source>
        <translation>%1 %2 şu anda mevcut olan en yeni sürümdür.</translation>
    </message>
    <message>
        <source>Please download and install it manually from our site or contact us via %1.</source>
        <translation>Lütfen sitemizden elle indirip yükleyin veya %1 üzerinden bizimle iletişime geçin.</translation>
    </message>
    <message>
        <source>Can&apos;t automatically update application!</source>
        <translation>Uygulama otomatik olarak güncellenemiyor!</translation>
    </message>
    <message>
        <source>View Site</source>
        <translation>Siteyi Görüntüle</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate::UpdateView</name>
    <message>
        <source>A new version of %1 is available!</source>
        <translation>%1 uygulamasının yeni bir sürümü mevcut!</translation>
    </message>
    <message>
        <source>%1 %2 is now available—you have %3. Would you like to download it now?</source>
        <translation>%1 %2 artık kullanılabilir; sizdeki sürüm %3. Şimdi indirmek ister misiniz?</translation>
    </message>
    <message>
        <source>Download Update</source>
        <translation>Güncellemeyi İndir</translation>
    </message>
    <message>
        <source>Requires Ubuntu %1 or another compatible Linux</source>
        <translation>Ubuntu %1 veya uyumlu başka bir Linux gerektirir</translation>
    </message>
</context>
<context>
    <name>UpdateView</name>
    <message>
        <source>Software Update</source>
        <translation>Yazılım Güncellemesi</translation>
    </message>
    <message>
        <source>Release Notes:</source>
        <translation>Sürüm Notları:</translation>
    </message>
    <message>
        <source>Automatically download and install updates in the future</source>
        <translation>Gelecekte güncellemeleri otomatik olarak indir ve yükle</translation>
    </message>
    <message>
        <source>Skip This Version</source>
        <translation>Bu Sürümü Atla</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>Daha Sonra Hatırlat</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Güncellemeyi Yükle</translation>
    </message>
</context>
</TS>
