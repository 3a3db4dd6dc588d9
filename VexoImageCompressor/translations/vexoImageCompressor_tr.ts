<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>AdBanner</name>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
</context>
<context>
    <name>AutoUpdateSwitch</name>
    <message>
        <source>Automatically download new app updates</source>
        <translation>Yeni uygulama güncellemelerini otomatik olarak indir</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Send Feedback</source>
        <extracomment>Short: it fills one tile of the control panel</extracomment>
        <translation>Geri Bildirim Gönder</translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>Language will be changed after the application relaunch.</source>
        <translation>Dil, uygulama yeniden başlatıldıktan sonra değişecek.</translation>
    </message>
    <message>
        <source>Please quit and open the application again.</source>
        <translation>Lütfen uygulamadan çıkıp yeniden açın.</translation>
    </message>
    <message>
        <source>Quit Now</source>
        <translation>Şimdi Çık</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Çıktı Klasörü</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Gözat</translation>
    </message>
    <message>
        <source>Save To</source>
        <translation>Kayıt Yeri</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Dil</translation>
    </message>
    <message>
        <source>Install Beta versions</source>
        <translation>Beta sürümlerini yükle</translation>
    </message>
    <message>
        <source>Beta versions may be less stable than official ones, though provide access to using new features before their initial release. </source>
        <translation>Beta sürümleri resmi sürümlerden daha az kararlı olabilir ancak yeni özellikleri yayımlanmadan önce kullanmanızı sağlar. </translation>
    </message>
    <message>
        <source>Please report bugs and other issues, your feedback helps improving the application.</source>
        <translation>Lütfen hataları ve diğer sorunları bildirin; geri bildiriminiz uygulamanın gelişmesine yardımcı olur.</translation>
    </message>
</context>
<context>
    <name>LosslessCompressionSettingsRow</name>
    <message>
        <source>Lossy compression can reduce the size more than lossless compression, but it may degrade image quality.</source>
        <translation>Kayıplı sıkıştırma, boyutu kayıpsız sıkıştırmadan daha fazla küçültebilir ancak görüntü kalitesini düşürebilir.</translation>
    </message>
    <message>
        <source>%1 Quality</source>
        <translation>%1 Kalitesi</translation>
    </message>
    <message>
        <source>Enable lossy compression</source>
        <translation>Kayıplı sıkıştırmayı etkinleştir</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Are you sure that you want to quit?</source>
        <translation>Çıkmak istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>Some compressions are not finished yet.</source>
        <translation>Bazı sıkıştırmalar henüz tamamlanmadı.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Çık</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Dosya</translation>
    </message>
    <message>
        <source>Compress Images</source>
        <translation>Görüntüleri Sıkıştır</translation>
    </message>
    <message>
        <source>Paste Images</source>
        <translation>Görüntüleri Yapıştır</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Düzenle</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Tümünü Kaldır</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Araçlar</translation>
    </message>
    <message>
        <source>Check For Updates</source>
        <translation>Güncellemeleri Denetle</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>Kontrol Paneli</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Tercihler</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Yardım</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>Yardım Merkezi</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Geri Bildirim</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Destek</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>%1 Hakkında</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Hakkında</translation>
    </message>
    <message>
        <source>No items match your search</source>
        <translation>Aramanızla eşleşen öge yok</translation>
    </message>
    <message>
        <source>Click &quot;Compress&quot; or drop image files here and the compression will start instantly.</source>
        <translation>“Sıkıştır” düğmesine tıklayın ya da görüntü dosyalarını buraya bırakın; sıkıştırma hemen başlar.</translation>
    </message>
    <message>
        <source>Compress</source>
        <extracomment>add image to compression list</extracomment>
        <translation>Sıkıştır</translation>
    </message>
    <message>
        <source>Unable to open the folder</source>
        <translation>Klasör açılamıyor</translation>
    </message>
    <message>
        <source>Unable to open the file</source>
        <translation>Dosya açılamıyor</translation>
    </message>
    <message>
        <source>Unable to open the web page</source>
        <translation>Web sayfası açılamıyor</translation>
    </message>
    <message>
        <source>No program on this computer opens it. You can open it yourself:</source>
        <translation>Bu bilgisayarda bunu açabilecek bir program yok. Kendiniz açabilirsiniz:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
</context>
<context>
    <name>MediaItem</name>
    <message>
        <source>Are you sure that you want to permanently remove this file?</source>
        <translation>Bu dosyayı kalıcı olarak kaldırmak istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>You can&apos;t undo this action.</source>
        <translation>Bu işlem geri alınamaz.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Kaldır</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Show Comparison</source>
        <translation>Karşılaştırmayı Göster</translation>
    </message>
    <message>
        <source>Show in Finder</source>
        <translation>Finder&apos;da Göster</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Klasörde Göster</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Tooltip of a row&apos;s button that opens its menu of further actions</extracomment>
        <translation>Daha Fazla</translation>
    </message>
    <message>
        <source>Compare with Original</source>
        <translation>Özgün ile Karşılaştır</translation>
    </message>
    <message>
        <source>Show Result</source>
        <translation>Sonucu Göster</translation>
    </message>
    <message>
        <source>Show Original</source>
        <translation>Özgünü Göster</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Görüntüyü Sıkıştır</translation>
    </message>
    <message>
        <source>Remove File</source>
        <translation>Dosyayı Kaldır</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Tümünü Kaldır</translation>
    </message>
</context>
<context>
    <name>MediaList</name>
    <message>
        <source>Are you sure that you want to remove all items from the list?</source>
        <translation>Listedeki tüm ögeleri kaldırmak istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>You can also delete files permanently.</source>
        <translation>Dosyaları kalıcı olarak da silebilirsiniz.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Kaldır</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Dosyaları Sil</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Görüntüyü Sıkıştır</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Tümünü Kaldır</translation>
    </message>
</context>
<context>
    <name>OptimizationSettings</name>
    <message>
        <source>These settings apply when you select &quot;Auto&quot; in the Optimization section of the toolbar. </source>
        <translation>Bu ayarlar, araç çubuğunun Optimizasyon bölümünde “Otomatik” seçildiğinde uygulanır. </translation>
    </message>
    <message>
        <source>You can select one of the presets below or change the settings manually.</source>
        <translation>Aşağıdaki ön ayarlardan birini seçebilir ya da ayarları elle değiştirebilirsiniz.</translation>
    </message>
    <message>
        <source>Only lossy compression is available</source>
        <translation>Yalnızca kayıplı sıkıştırma kullanılabilir</translation>
    </message>
</context>
<context>
    <name>PostViewWindow</name>
    <message>
        <source>Fit</source>
        <extracomment>Zoom level: the picture fits the window. Very short.</extracomment>
        <translation>Sığdır</translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>Label over the original (uncompressed) picture in the comparison</extracomment>
        <translation>Özgün</translation>
    </message>
    <message>
        <source>Split View</source>
        <translation>Bölünmüş Görünüm</translation>
    </message>
    <message>
        <source>Slider View</source>
        <translation>Kaydırıcılı Görünüm</translation>
    </message>
    <message>
        <source>Side-By-Side View</source>
        <translation>Yan Yana Görünüm</translation>
    </message>
    <message>
        <source>Scale</source>
        <extracomment>Tooltip of the zoom-level chooser</extracomment>
        <translation>Ölçek</translation>
    </message>
    <message>
        <source>Exit Full-Screen Mode</source>
        <translation>Tam Ekran Kipinden Çık</translation>
    </message>
    <message>
        <source>Full-Screen Mode</source>
        <translation>Tam Ekran Kipi</translation>
    </message>
</context>
<context>
    <name>ProxySettings</name>
    <message>
        <source>Enable Proxy</source>
        <translation>Proxy&apos;yi etkinleştir</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Düzenle</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Same as Input</source>
        <extracomment>Output format choice: keep the format of the input file</extracomment>
        <translation>Girdiyle Aynı</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Optimization mode of the tool bar: the settings of the preferences&apos; Auto Optimization page. Short.</extracomment>
        <translation>Otomatik</translation>
    </message>
    <message>
        <source>Lossless</source>
        <extracomment>Optimization mode of the tool bar: compression without loss of quality. Short.</extracomment>
        <translation>Kayıpsız</translation>
    </message>
    <message>
        <source>File Size</source>
        <extracomment>Optimization mode of the tool bar: compress to a target size given beside it. Short.</extracomment>
        <translation>Dosya Boyutu</translation>
    </message>
    <message>
        <source>Coming Soon</source>
        <translation>Çok Yakında</translation>
    </message>
    <message>
        <source>Sorry, we don&apos;t support %1 yet but we will add it in the future.</source>
        <translation>Üzgünüz, %1 biçimi henüz desteklenmiyor ancak gelecekte eklenecek.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>General</source>
        <translation>Genel</translation>
    </message>
    <message>
        <source>Auto Optimization</source>
        <translation>Otomatik Optimizasyon</translation>
    </message>
</context>
<context>
    <name>SetupProxy</name>
    <message>
        <source>Proxy Type</source>
        <translation>Proxy türü</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Ana bilgisayar</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Bağlantı noktası</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Kullanıcı adı</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Parola</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>Supported input formats: %1</source>
        <translation>Desteklenen girdi biçimleri: %1</translation>
    </message>
    <message>
        <source>Supported output formats: %1</source>
        <translation>Desteklenen çıktı biçimleri: %1</translation>
    </message>
    <message>
        <source>Can&apos;t access the input file</source>
        <translation>Girdi dosyasına erişilemiyor</translation>
    </message>
    <message>
        <source>Can&apos;t access the output file</source>
        <translation>Çıktı dosyasına erişilemiyor</translation>
    </message>
    <message>
        <source>Image to PDF conversion is not supported</source>
        <translation>Görüntüden PDF&apos;ye dönüştürme desteklenmiyor</translation>
    </message>
    <message>
        <source>PDF to image conversion is not supported</source>
        <translation>PDF&apos;den görüntüye dönüştürme desteklenmiyor</translation>
    </message>
    <message>
        <source>Unsupported input format</source>
        <translation>Desteklenmeyen girdi biçimi</translation>
    </message>
    <message>
        <source>Can&apos;t access the output folder. Please check the Preferences</source>
        <translation>Çıktı klasörüne erişilemiyor. Lütfen Tercihler&apos;i denetleyin</translation>
    </message>
    <message>
        <source>Impossible to compress to the selected size</source>
        <translation>Seçilen boyuta sıkıştırılamıyor</translation>
    </message>
    <message>
        <source>Format does not support lossless compression</source>
        <translation>Biçim kayıpsız sıkıştırmayı desteklemiyor</translation>
    </message>
    <message>
        <source>Format does not support file size compression</source>
        <translation>Biçim dosya boyutuna göre sıkıştırmayı desteklemiyor</translation>
    </message>
    <message>
        <source>The file is too large to compress</source>
        <translation>Dosya sıkıştırılamayacak kadar büyük</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Bilinmeyen hata</translation>
    </message>
    <message numerus="yes">
        <source>%n% of space saved</source>
        <translation>
            <numerusform>%%n yer kazanıldı</numerusform>
        </translation>
    </message>
    <message>
        <source>compressing</source>
        <extracomment>State of a row while its file is compressed; follows &quot;PNG 1.2 MB → JPEG ·&quot;, so lower case</extracomment>
        <translation>sıkıştırılıyor</translation>
    </message>
    <message>
        <source>Suboptimal result. Try using different compression settings</source>
        <translation>Sonuç en iyi düzeyde değil. Farklı sıkıştırma ayarlarını deneyin</translation>
    </message>
</context>
<context>
    <name>ToolBar</name>
    <message>
        <source>Compress</source>
        <translation>Sıkıştır</translation>
    </message>
</context>
<context>
    <name>ToolBarOptimizationSettings</name>
    <message>
        <source>Format</source>
        <extracomment>Tool-bar chooser of the output file format. Short.</extracomment>
        <translation>Biçim</translation>
    </message>
    <message>
        <source>Optimization</source>
        <extracomment>Tool-bar chooser of the optimization mode (Auto, Lossless, File Size). Short.</extracomment>
        <translation>Optimizasyon</translation>
    </message>
    <message>
        <source>Size in</source>
        <extracomment>Placeholder of the target-size field; the unit chooser (KB, MB, %) follows it. Very short.</extracomment>
        <translation>Boyut</translation>
    </message>
</context>
<context>
    <name>ViewModel::Settings</name>
    <message>
        <source>Soft</source>
        <extracomment>Compression preset: light compression, best quality. One short word.</extracomment>
        <translation>Hafif</translation>
    </message>
    <message>
        <source>Medium</source>
        <extracomment>Compression preset between Soft and Hard. One short word.</extracomment>
        <translation>Orta</translation>
    </message>
    <message>
        <source>Hard</source>
        <extracomment>Compression preset: strong compression, smallest files. One short word.</extracomment>
        <translation>Güçlü</translation>
    </message>
    <message>
        <source>Manual</source>
        <extracomment>Compression preset: the settings below are set by hand. One short word.</extracomment>
        <translation>Elle</translation>
    </message>
</context>
</TS>
