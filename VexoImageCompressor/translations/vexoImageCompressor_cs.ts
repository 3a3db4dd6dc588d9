<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>AdBanner</name>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
</context>
<context>
    <name>AutoUpdateSwitch</name>
    <message>
        <source>Automatically download new app updates</source>
        <translation>Automaticky stahovat nové aktualizace aplikace</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Send Feedback</source>
        <extracomment>Short: it fills one tile of the control panel</extracomment>
        <translation>Odeslat zpětnou vazbu</translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>Language will be changed after the application relaunch.</source>
        <translation>Jazyk se změní po opětovném spuštění aplikace.</translation>
    </message>
    <message>
        <source>Please quit and open the application again.</source>
        <translation>Ukončete aplikaci a znovu ji otevřete.</translation>
    </message>
    <message>
        <source>Quit Now</source>
        <translation>Ukončit nyní</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Výstupní složka</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Procházet</translation>
    </message>
    <message>
        <source>Save To</source>
        <translation>Uložit do</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Jazyk</translation>
    </message>
    <message>
        <source>Install Beta versions</source>
        <translation>Instalovat betaverze</translation>
    </message>
    <message>
        <source>Beta versions may be less stable than official ones, though provide access to using new features before their initial release. </source>
        <translation>Betaverze mohou být méně stabilní než oficiální verze, ale umožňují používat nové funkce ještě před jejich vydáním. </translation>
    </message>
    <message>
        <source>Please report bugs and other issues, your feedback helps improving the application.</source>
        <translation>Hlaste prosím chyby a další problémy, vaše zpětná vazba pomáhá aplikaci zlepšovat.</translation>
    </message>
</context>
<context>
    <name>LosslessCompressionSettingsRow</name>
    <message>
        <source>Lossy compression can reduce the size more than lossless compression, but it may degrade image quality.</source>
        <translation>Ztrátová komprese dokáže zmenšit velikost více než bezztrátová, ale může zhoršit kvalitu obrázku.</translation>
    </message>
    <message>
        <source>%1 Quality</source>
        <translation>Kvalita %1</translation>
    </message>
    <message>
        <source>Enable lossy compression</source>
        <translation>Povolit ztrátovou kompresi</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Are you sure that you want to quit?</source>
        <translation>Opravdu chcete aplikaci ukončit?</translation>
    </message>
    <message>
        <source>Some compressions are not finished yet.</source>
        <translation>Některé komprese ještě nejsou dokončeny.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Ukončit</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Soubor</translation>
    </message>
    <message>
        <source>Compress Images</source>
        <translation>Komprimovat obrázky</translation>
    </message>
    <message>
        <source>Paste Images</source>
        <translation>Vložit obrázky</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Upravit</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Odstranit vše</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Nástroje</translation>
    </message>
    <message>
        <source>Check For Updates</source>
        <translation>Zkontrolovat aktualizace</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>Ovládací panel</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Předvolby</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Nápověda</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>Centrum nápovědy</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Zpětná vazba</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Podpora</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>O aplikaci %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O aplikaci</translation>
    </message>
    <message>
        <source>No items match your search</source>
        <translation>Hledání neodpovídají žádné položky</translation>
    </message>
    <message>
        <source>Click &quot;Compress&quot; or drop image files here and the compression will start instantly.</source>
        <translation>Klikněte na „Komprimovat“ nebo sem přetáhněte soubory obrázků a komprese se okamžitě spustí.</translation>
    </message>
    <message>
        <source>Compress</source>
        <extracomment>add image to compression list</extracomment>
        <translation>Komprimovat</translation>
    </message>
    <message>
        <source>Unable to open the folder</source>
        <translation>Složku nelze otevřít</translation>
    </message>
    <message>
        <source>Unable to open the file</source>
        <translation>Soubor nelze otevřít</translation>
    </message>
    <message>
        <source>Unable to open the web page</source>
        <translation>Webovou stránku nelze otevřít</translation>
    </message>
    <message>
        <source>No program on this computer opens it. You can open it yourself:</source>
        <translation>V tomto počítači to žádný program neotevře. Můžete to otevřít sami:</translation>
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
        <translation>Opravdu chcete tento soubor trvale odstranit?</translation>
    </message>
    <message>
        <source>You can&apos;t undo this action.</source>
        <translation>Tuto akci nelze vrátit zpět.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Odstranit</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Show Comparison</source>
        <translation>Zobrazit porovnání</translation>
    </message>
    <message>
        <source>Show in Finder</source>
        <translation>Zobrazit ve Finderu</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Zobrazit ve složce</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Tooltip of a row&apos;s button that opens its menu of further actions</extracomment>
        <translation>Další</translation>
    </message>
    <message>
        <source>Compare with Original</source>
        <translation>Porovnat s originálem</translation>
    </message>
    <message>
        <source>Show Result</source>
        <translation>Zobrazit výsledek</translation>
    </message>
    <message>
        <source>Show Original</source>
        <translation>Zobrazit originál</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Komprimovat obrázek</translation>
    </message>
    <message>
        <source>Remove File</source>
        <translation>Odstranit soubor</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Odstranit vše</translation>
    </message>
</context>
<context>
    <name>MediaList</name>
    <message>
        <source>Are you sure that you want to remove all items from the list?</source>
        <translation>Opravdu chcete ze seznamu odstranit všechny položky?</translation>
    </message>
    <message>
        <source>You can also delete files permanently.</source>
        <translation>Soubory můžete také trvale smazat.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Odstranit</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Smazat soubory</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Komprimovat obrázek</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Odstranit vše</translation>
    </message>
</context>
<context>
    <name>OptimizationSettings</name>
    <message>
        <source>These settings apply when you select &quot;Auto&quot; in the Optimization section of the toolbar. </source>
        <translation>Tato nastavení platí, když v části Optimalizace na panelu nástrojů zvolíte „Automatická“. </translation>
    </message>
    <message>
        <source>You can select one of the presets below or change the settings manually.</source>
        <translation>Můžete zvolit jednu z níže uvedených předvoleb, nebo nastavení změnit ručně.</translation>
    </message>
    <message>
        <source>Only lossy compression is available</source>
        <translation>K dispozici je pouze ztrátová komprese</translation>
    </message>
</context>
<context>
    <name>PostViewWindow</name>
    <message>
        <source>Fit</source>
        <extracomment>Zoom level: the picture fits the window. Very short.</extracomment>
        <translation>Přizpůsobit</translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>Label over the original (uncompressed) picture in the comparison</extracomment>
        <translation>Originál</translation>
    </message>
    <message>
        <source>Split View</source>
        <translation>Rozdělené zobrazení</translation>
    </message>
    <message>
        <source>Slider View</source>
        <translation>Zobrazení s posuvníkem</translation>
    </message>
    <message>
        <source>Side-By-Side View</source>
        <translation>Zobrazení vedle sebe</translation>
    </message>
    <message>
        <source>Scale</source>
        <extracomment>Tooltip of the zoom-level chooser</extracomment>
        <translation>Měřítko</translation>
    </message>
    <message>
        <source>Exit Full-Screen Mode</source>
        <translation>Ukončit režim celé obrazovky</translation>
    </message>
    <message>
        <source>Full-Screen Mode</source>
        <translation>Režim celé obrazovky</translation>
    </message>
</context>
<context>
    <name>ProxySettings</name>
    <message>
        <source>Enable Proxy</source>
        <translation>Povolit proxy</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Upravit</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Same as Input</source>
        <extracomment>Output format choice: keep the format of the input file</extracomment>
        <translation>Stejný jako vstup</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Optimization mode of the tool bar: the settings of the preferences&apos; Auto Optimization page. Short.</extracomment>
        <translation>Automatická</translation>
    </message>
    <message>
        <source>Lossless</source>
        <extracomment>Optimization mode of the tool bar: compression without loss of quality. Short.</extracomment>
        <translation>Bezztrátová</translation>
    </message>
    <message>
        <source>File Size</source>
        <extracomment>Optimization mode of the tool bar: compress to a target size given beside it. Short.</extracomment>
        <translation>Velikost souboru</translation>
    </message>
    <message>
        <source>Coming Soon</source>
        <translation>Již brzy</translation>
    </message>
    <message>
        <source>Sorry, we don&apos;t support %1 yet but we will add it in the future.</source>
        <translation>Omlouváme se, formát %1 zatím nepodporujeme, ale v budoucnu ho přidáme.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>General</source>
        <translation>Obecné</translation>
    </message>
    <message>
        <source>Auto Optimization</source>
        <translation>Automatická optimalizace</translation>
    </message>
</context>
<context>
    <name>SetupProxy</name>
    <message>
        <source>Proxy Type</source>
        <translation>Typ proxy</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Hostitel</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Uživatelské jméno</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Heslo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložit</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>Supported input formats: %1</source>
        <translation>Podporované vstupní formáty: %1</translation>
    </message>
    <message>
        <source>Supported output formats: %1</source>
        <translation>Podporované výstupní formáty: %1</translation>
    </message>
    <message>
        <source>Can&apos;t access the input file</source>
        <translation>Ke vstupnímu souboru nelze přistoupit</translation>
    </message>
    <message>
        <source>Can&apos;t access the output file</source>
        <translation>K výstupnímu souboru nelze přistoupit</translation>
    </message>
    <message>
        <source>Image to PDF conversion is not supported</source>
        <translation>Převod obrázku do PDF není podporován</translation>
    </message>
    <message>
        <source>PDF to image conversion is not supported</source>
        <translation>Převod PDF na obrázek není podporován</translation>
    </message>
    <message>
        <source>Unsupported input format</source>
        <translation>Nepodporovaný vstupní formát</translation>
    </message>
    <message>
        <source>Can&apos;t access the output folder. Please check the Preferences</source>
        <translation>K výstupní složce nelze přistoupit. Zkontrolujte prosím Předvolby</translation>
    </message>
    <message>
        <source>Impossible to compress to the selected size</source>
        <translation>Na zvolenou velikost nelze komprimovat</translation>
    </message>
    <message>
        <source>Format does not support lossless compression</source>
        <translation>Formát nepodporuje bezztrátovou kompresi</translation>
    </message>
    <message>
        <source>Format does not support file size compression</source>
        <translation>Formát nepodporuje kompresi na velikost souboru</translation>
    </message>
    <message>
        <source>The file is too large to compress</source>
        <translation>Soubor je příliš velký na kompresi</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Neznámá chyba</translation>
    </message>
    <message numerus="yes">
        <source>%n% of space saved</source>
        <translation>
            <numerusform>ušetřeno %n&#xa0;% místa</numerusform>
            <numerusform>ušetřeno %n&#xa0;% místa</numerusform>
            <numerusform>ušetřeno %n&#xa0;% místa</numerusform>
        </translation>
    </message>
    <message>
        <source>compressing</source>
        <extracomment>State of a row while its file is compressed; follows &quot;PNG 1.2 MB → JPEG ·&quot;, so lower case</extracomment>
        <translation>probíhá komprese</translation>
    </message>
    <message>
        <source>Suboptimal result. Try using different compression settings</source>
        <translation>Výsledek není optimální. Zkuste jiné nastavení komprese</translation>
    </message>
</context>
<context>
    <name>ToolBar</name>
    <message>
        <source>Compress</source>
        <translation>Komprimovat</translation>
    </message>
</context>
<context>
    <name>ToolBarOptimizationSettings</name>
    <message>
        <source>Format</source>
        <extracomment>Tool-bar chooser of the output file format. Short.</extracomment>
        <translation>Formát</translation>
    </message>
    <message>
        <source>Optimization</source>
        <extracomment>Tool-bar chooser of the optimization mode (Auto, Lossless, File Size). Short.</extracomment>
        <translation>Optimalizace</translation>
    </message>
    <message>
        <source>Size in</source>
        <extracomment>Placeholder of the target-size field; the unit chooser (KB, MB, %) follows it. Very short.</extracomment>
        <translation>Velikost v</translation>
    </message>
</context>
<context>
    <name>ViewModel::Settings</name>
    <message>
        <source>Soft</source>
        <extracomment>Compression preset: light compression, best quality. One short word.</extracomment>
        <translation>Mírná</translation>
    </message>
    <message>
        <source>Medium</source>
        <extracomment>Compression preset between Soft and Hard. One short word.</extracomment>
        <translation>Střední</translation>
    </message>
    <message>
        <source>Hard</source>
        <extracomment>Compression preset: strong compression, smallest files. One short word.</extracomment>
        <translation>Silná</translation>
    </message>
    <message>
        <source>Manual</source>
        <extracomment>Compression preset: the settings below are set by hand. One short word.</extracomment>
        <translation>Ruční</translation>
    </message>
</context>
</TS>
