<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
<context>
    <name>AdBanner</name>
    <message>
        <source>Close</source>
        <translation>Bezárás</translation>
    </message>
</context>
<context>
    <name>AutoUpdateSwitch</name>
    <message>
        <source>Automatically download new app updates</source>
        <translation>Új alkalmazásfrissítések automatikus letöltése</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Send Feedback</source>
        <extracomment>Short: it fills one tile of the control panel</extracomment>
        <translation>Visszajelzés küldése</translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>Language will be changed after the application relaunch.</source>
        <translation>A nyelv az alkalmazás újraindítása után változik meg.</translation>
    </message>
    <message>
        <source>Please quit and open the application again.</source>
        <translation>Lépjen ki, majd nyissa meg újra az alkalmazást.</translation>
    </message>
    <message>
        <source>Quit Now</source>
        <translation>Kilépés most</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Bezárás</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Kimeneti mappa</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Tallózás</translation>
    </message>
    <message>
        <source>Save To</source>
        <translation>Mentés helye</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Nyelv</translation>
    </message>
    <message>
        <source>Install Beta versions</source>
        <translation>Bétaverziók telepítése</translation>
    </message>
    <message>
        <source>Beta versions may be less stable than official ones, though provide access to using new features before their initial release. </source>
        <translation>A bétaverziók kevésbé stabilak lehetnek a hivatalos kiadásoknál, de az új funkciókat már a megjelenésük előtt kipróbálhatja. </translation>
    </message>
    <message>
        <source>Please report bugs and other issues, your feedback helps improving the application.</source>
        <translation>Kérjük, jelezze a hibákat és egyéb problémákat, visszajelzése segít az alkalmazás fejlesztésében.</translation>
    </message>
</context>
<context>
    <name>LosslessCompressionSettingsRow</name>
    <message>
        <source>Lossy compression can reduce the size more than lossless compression, but it may degrade image quality.</source>
        <translation>A veszteséges tömörítés jobban csökkentheti a méretet, mint a veszteségmentes, de ronthatja a képminőséget.</translation>
    </message>
    <message>
        <source>%1 Quality</source>
        <translation>%1 minőség</translation>
    </message>
    <message>
        <source>Enable lossy compression</source>
        <translation>Veszteséges tömörítés engedélyezése</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Are you sure that you want to quit?</source>
        <translation>Biztosan kilép?</translation>
    </message>
    <message>
        <source>Some compressions are not finished yet.</source>
        <translation>Néhány tömörítés még nem fejeződött be.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Kilépés</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fájl</translation>
    </message>
    <message>
        <source>Compress Images</source>
        <translation>Képek tömörítése</translation>
    </message>
    <message>
        <source>Paste Images</source>
        <translation>Képek beillesztése</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Szerkesztés</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Összes eltávolítása</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Eszközök</translation>
    </message>
    <message>
        <source>Check For Updates</source>
        <translation>Frissítések keresése</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>Vezérlőpult</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Beállítások</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Súgó</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>Súgóközpont</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Visszajelzés</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Támogatás</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>A(z) %1 névjegye</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Névjegy</translation>
    </message>
    <message>
        <source>No items match your search</source>
        <translation>Nincs a keresésnek megfelelő elem</translation>
    </message>
    <message>
        <source>Click &quot;Compress&quot; or drop image files here and the compression will start instantly.</source>
        <translation>Kattintson a „Tömörítés” gombra, vagy húzzon ide képfájlokat, és a tömörítés azonnal elindul.</translation>
    </message>
    <message>
        <source>Compress</source>
        <extracomment>add image to compression list</extracomment>
        <translation>Tömörítés</translation>
    </message>
    <message>
        <source>Unable to open the folder</source>
        <translation>A mappa nem nyitható meg</translation>
    </message>
    <message>
        <source>Unable to open the file</source>
        <translation>A fájl nem nyitható meg</translation>
    </message>
    <message>
        <source>Unable to open the web page</source>
        <translation>A weboldal nem nyitható meg</translation>
    </message>
    <message>
        <source>No program on this computer opens it. You can open it yourself:</source>
        <translation>A számítógépen egyetlen program sem tudja megnyitni. Megnyithatja saját maga:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>MediaItem</name>
    <message>
        <source>Are you sure that you want to permanently remove this file?</source>
        <translation>Biztosan véglegesen eltávolítja ezt a fájlt?</translation>
    </message>
    <message>
        <source>You can&apos;t undo this action.</source>
        <translation>Ez a művelet nem vonható vissza.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Eltávolítás</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <source>Show Comparison</source>
        <translation>Összehasonlítás megjelenítése</translation>
    </message>
    <message>
        <source>Show in Finder</source>
        <translation>Megjelenítés a Finderben</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Megjelenítés mappában</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Tooltip of a row&apos;s button that opens its menu of further actions</extracomment>
        <translation>Továbbiak</translation>
    </message>
    <message>
        <source>Compare with Original</source>
        <translation>Összehasonlítás az eredetivel</translation>
    </message>
    <message>
        <source>Show Result</source>
        <translation>Eredmény megjelenítése</translation>
    </message>
    <message>
        <source>Show Original</source>
        <translation>Eredeti megjelenítése</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Kép tömörítése</translation>
    </message>
    <message>
        <source>Remove File</source>
        <translation>Fájl eltávolítása</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Összes eltávolítása</translation>
    </message>
</context>
<context>
    <name>MediaList</name>
    <message>
        <source>Are you sure that you want to remove all items from the list?</source>
        <translation>Biztosan eltávolítja az összes elemet a listáról?</translation>
    </message>
    <message>
        <source>You can also delete files permanently.</source>
        <translation>A fájlokat véglegesen is törölheti.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Eltávolítás</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Fájlok törlése</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Kép tömörítése</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Összes eltávolítása</translation>
    </message>
</context>
<context>
    <name>OptimizationSettings</name>
    <message>
        <source>These settings apply when you select &quot;Auto&quot; in the Optimization section of the toolbar. </source>
        <translation>Ezek a beállítások akkor érvényesek, ha az eszköztár Optimalizálás részében az „Automatikus” lehetőséget választja. </translation>
    </message>
    <message>
        <source>You can select one of the presets below or change the settings manually.</source>
        <translation>Választhat az alábbi előbeállítások közül, vagy kézzel is módosíthatja a beállításokat.</translation>
    </message>
    <message>
        <source>Only lossy compression is available</source>
        <translation>Csak veszteséges tömörítés érhető el</translation>
    </message>
</context>
<context>
    <name>PostViewWindow</name>
    <message>
        <source>Fit</source>
        <extracomment>Zoom level: the picture fits the window. Very short.</extracomment>
        <translation>Illesztés</translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>Label over the original (uncompressed) picture in the comparison</extracomment>
        <translation>Eredeti</translation>
    </message>
    <message>
        <source>Split View</source>
        <translation>Osztott nézet</translation>
    </message>
    <message>
        <source>Slider View</source>
        <translation>Csúszkás nézet</translation>
    </message>
    <message>
        <source>Side-By-Side View</source>
        <translation>Egymás melletti nézet</translation>
    </message>
    <message>
        <source>Scale</source>
        <extracomment>Tooltip of the zoom-level chooser</extracomment>
        <translation>Méretarány</translation>
    </message>
    <message>
        <source>Exit Full-Screen Mode</source>
        <translation>Kilépés a teljes képernyős módból</translation>
    </message>
    <message>
        <source>Full-Screen Mode</source>
        <translation>Teljes képernyős mód</translation>
    </message>
</context>
<context>
    <name>ProxySettings</name>
    <message>
        <source>Enable Proxy</source>
        <translation>Proxy engedélyezése</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Szerkesztés</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Same as Input</source>
        <extracomment>Output format choice: keep the format of the input file</extracomment>
        <translation>Bemenettel azonos</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Optimization mode of the tool bar: the settings of the preferences&apos; Auto Optimization page. Short.</extracomment>
        <translation>Automatikus</translation>
    </message>
    <message>
        <source>Lossless</source>
        <extracomment>Optimization mode of the tool bar: compression without loss of quality. Short.</extracomment>
        <translation>Veszteségmentes</translation>
    </message>
    <message>
        <source>File Size</source>
        <extracomment>Optimization mode of the tool bar: compress to a target size given beside it. Short.</extracomment>
        <translation>Fájlméret</translation>
    </message>
    <message>
        <source>Coming Soon</source>
        <translation>Hamarosan</translation>
    </message>
    <message>
        <source>Sorry, we don&apos;t support %1 yet but we will add it in the future.</source>
        <translation>Sajnáljuk, a(z) %1 formátum még nem támogatott, de a jövőben elérhető lesz.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>General</source>
        <translation>Általános</translation>
    </message>
    <message>
        <source>Auto Optimization</source>
        <translation>Automatikus optimalizálás</translation>
    </message>
</context>
<context>
    <name>SetupProxy</name>
    <message>
        <source>Proxy Type</source>
        <translation>Proxy típusa</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Gazdagép</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Felhasználónév</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Jelszó</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Mentés</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>Supported input formats: %1</source>
        <translation>Támogatott bemeneti formátumok: %1</translation>
    </message>
    <message>
        <source>Supported output formats: %1</source>
        <translation>Támogatott kimeneti formátumok: %1</translation>
    </message>
    <message>
        <source>Can&apos;t access the input file</source>
        <translation>A bemeneti fájl nem érhető el</translation>
    </message>
    <message>
        <source>Can&apos;t access the output file</source>
        <translation>A kimeneti fájl nem érhető el</translation>
    </message>
    <message>
        <source>Image to PDF conversion is not supported</source>
        <translation>A kép PDF-be alakítása nem támogatott</translation>
    </message>
    <message>
        <source>PDF to image conversion is not supported</source>
        <translation>A PDF képpé alakítása nem támogatott</translation>
    </message>
    <message>
        <source>Unsupported input format</source>
        <translation>Nem támogatott bemeneti formátum</translation>
    </message>
    <message>
        <source>Can&apos;t access the output folder. Please check the Preferences</source>
        <translation>A kimeneti mappa nem érhető el. Ellenőrizze a Beállításokat</translation>
    </message>
    <message>
        <source>Impossible to compress to the selected size</source>
        <translation>Nem tömöríthető a kiválasztott méretre</translation>
    </message>
    <message>
        <source>Format does not support lossless compression</source>
        <translation>A formátum nem támogatja a veszteségmentes tömörítést</translation>
    </message>
    <message>
        <source>Format does not support file size compression</source>
        <translation>A formátum nem támogatja a fájlméretre tömörítést</translation>
    </message>
    <message>
        <source>The file is too large to compress</source>
        <translation>A fájl túl nagy a tömörítéshez</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Ismeretlen hiba</translation>
    </message>
    <message numerus="yes">
        <source>%n% of space saved</source>
        <translation>
            <numerusform>%n% hely megtakarítva</numerusform>
        </translation>
    </message>
    <message>
        <source>compressing</source>
        <extracomment>State of a row while its file is compressed; follows &quot;PNG 1.2 MB → JPEG ·&quot;, so lower case</extracomment>
        <translation>tömörítés folyamatban</translation>
    </message>
    <message>
        <source>Suboptimal result. Try using different compression settings</source>
        <translation>Nem optimális eredmény. Próbáljon más tömörítési beállításokat</translation>
    </message>
</context>
<context>
    <name>ToolBar</name>
    <message>
        <source>Compress</source>
        <translation>Tömörítés</translation>
    </message>
</context>
<context>
    <name>ToolBarOptimizationSettings</name>
    <message>
        <source>Format</source>
        <extracomment>Tool-bar chooser of the output file format. Short.</extracomment>
        <translation>Formátum</translation>
    </message>
    <message>
        <source>Optimization</source>
        <extracomment>Tool-bar chooser of the optimization mode (Auto, Lossless, File Size). Short.</extracomment>
        <translation>Optimalizálás</translation>
    </message>
    <message>
        <source>Size in</source>
        <extracomment>Placeholder of the target-size field; the unit chooser (KB, MB, %) follows it. Very short.</extracomment>
        <translation>Méret</translation>
    </message>
</context>
<context>
    <name>ViewModel::Settings</name>
    <message>
        <source>Soft</source>
        <extracomment>Compression preset: light compression, best quality. One short word.</extracomment>
        <translation>Enyhe</translation>
    </message>
    <message>
        <source>Medium</source>
        <extracomment>Compression preset between Soft and Hard. One short word.</extracomment>
        <translation>Közepes</translation>
    </message>
    <message>
        <source>Hard</source>
        <extracomment>Compression preset: strong compression, smallest files. One short word.</extracomment>
        <translation>Erős</translation>
    </message>
    <message>
        <source>Manual</source>
        <extracomment>Compression preset: the settings below are set by hand. One short word.</extracomment>
        <translation>Kézi</translation>
    </message>
</context>
</TS>
