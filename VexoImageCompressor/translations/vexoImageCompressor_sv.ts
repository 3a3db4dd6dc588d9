<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv_SE">
<context>
    <name>AdBanner</name>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
</context>
<context>
    <name>AutoUpdateSwitch</name>
    <message>
        <source>Automatically download new app updates</source>
        <translation>Hämta nya appuppdateringar automatiskt</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Send Feedback</source>
        <extracomment>Short: it fills one tile of the control panel</extracomment>
        <translation>Skicka återkoppling</translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>Language will be changed after the application relaunch.</source>
        <translation>Språket ändras när programmet har startats om.</translation>
    </message>
    <message>
        <source>Please quit and open the application again.</source>
        <translation>Avsluta och öppna programmet igen.</translation>
    </message>
    <message>
        <source>Quit Now</source>
        <translation>Avsluta nu</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Utdatamapp</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Bläddra</translation>
    </message>
    <message>
        <source>Save To</source>
        <translation>Spara i</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Språk</translation>
    </message>
    <message>
        <source>Install Beta versions</source>
        <translation>Installera betaversioner</translation>
    </message>
    <message>
        <source>Beta versions may be less stable than official ones, though provide access to using new features before their initial release. </source>
        <translation>Betaversioner kan vara mindre stabila än officiella versioner, men ger tillgång till nya funktioner innan de släpps. </translation>
    </message>
    <message>
        <source>Please report bugs and other issues, your feedback helps improving the application.</source>
        <translation>Rapportera fel och andra problem – din återkoppling hjälper oss att förbättra programmet.</translation>
    </message>
</context>
<context>
    <name>LosslessCompressionSettingsRow</name>
    <message>
        <source>Lossy compression can reduce the size more than lossless compression, but it may degrade image quality.</source>
        <translation>Destruktiv komprimering kan minska storleken mer än förlustfri komprimering, men kan försämra bildkvaliteten.</translation>
    </message>
    <message>
        <source>%1 Quality</source>
        <translation>%1-kvalitet</translation>
    </message>
    <message>
        <source>Enable lossy compression</source>
        <translation>Aktivera destruktiv komprimering</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Are you sure that you want to quit?</source>
        <translation>Är du säker på att du vill avsluta?</translation>
    </message>
    <message>
        <source>Some compressions are not finished yet.</source>
        <translation>Vissa komprimeringar är inte klara än.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Avsluta</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Arkiv</translation>
    </message>
    <message>
        <source>Compress Images</source>
        <translation>Komprimera bilder</translation>
    </message>
    <message>
        <source>Paste Images</source>
        <translation>Klistra in bilder</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Redigera</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Ta bort alla</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Verktyg</translation>
    </message>
    <message>
        <source>Check For Updates</source>
        <translation>Sök efter uppdateringar</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>Kontrollpanel</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Inställningar</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hjälp</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>Hjälpcenter</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Återkoppling</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Om %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Om</translation>
    </message>
    <message>
        <source>No items match your search</source>
        <translation>Inga objekt matchar sökningen</translation>
    </message>
    <message>
        <source>Click &quot;Compress&quot; or drop image files here and the compression will start instantly.</source>
        <translation>Klicka på ”Komprimera” eller släpp bildfiler här så startar komprimeringen direkt.</translation>
    </message>
    <message>
        <source>Compress</source>
        <extracomment>add image to compression list</extracomment>
        <translation>Komprimera</translation>
    </message>
    <message>
        <source>Unable to open the folder</source>
        <translation>Det går inte att öppna mappen</translation>
    </message>
    <message>
        <source>Unable to open the file</source>
        <translation>Det går inte att öppna filen</translation>
    </message>
    <message>
        <source>Unable to open the web page</source>
        <translation>Det går inte att öppna webbsidan</translation>
    </message>
    <message>
        <source>No program on this computer opens it. You can open it yourself:</source>
        <translation>Inget program på den här datorn kan öppna den. Du kan öppna den själv:</translation>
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
        <translation>Är du säker på att du vill ta bort filen permanent?</translation>
    </message>
    <message>
        <source>You can&apos;t undo this action.</source>
        <translation>Åtgärden kan inte ångras.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Show Comparison</source>
        <translation>Visa jämförelse</translation>
    </message>
    <message>
        <source>Show in Finder</source>
        <translation>Visa i Finder</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Visa i mapp</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Tooltip of a row&apos;s button that opens its menu of further actions</extracomment>
        <translation>Mer</translation>
    </message>
    <message>
        <source>Compare with Original</source>
        <translation>Jämför med originalet</translation>
    </message>
    <message>
        <source>Show Result</source>
        <translation>Visa resultat</translation>
    </message>
    <message>
        <source>Show Original</source>
        <translation>Visa original</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Komprimera bild</translation>
    </message>
    <message>
        <source>Remove File</source>
        <translation>Ta bort fil</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Ta bort alla</translation>
    </message>
</context>
<context>
    <name>MediaList</name>
    <message>
        <source>Are you sure that you want to remove all items from the list?</source>
        <translation>Är du säker på att du vill ta bort alla objekt från listan?</translation>
    </message>
    <message>
        <source>You can also delete files permanently.</source>
        <translation>Du kan också radera filerna permanent.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Radera filer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Komprimera bild</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Ta bort alla</translation>
    </message>
</context>
<context>
    <name>OptimizationSettings</name>
    <message>
        <source>These settings apply when you select &quot;Auto&quot; in the Optimization section of the toolbar. </source>
        <translation>De här inställningarna gäller när du väljer ”Automatisk” under Optimering i verktygsfältet. </translation>
    </message>
    <message>
        <source>You can select one of the presets below or change the settings manually.</source>
        <translation>Du kan välja en av förinställningarna nedan eller ändra inställningarna manuellt.</translation>
    </message>
    <message>
        <source>Only lossy compression is available</source>
        <translation>Endast destruktiv komprimering är tillgänglig</translation>
    </message>
</context>
<context>
    <name>PostViewWindow</name>
    <message>
        <source>Fit</source>
        <extracomment>Zoom level: the picture fits the window. Very short.</extracomment>
        <translation>Anpassa</translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>Label over the original (uncompressed) picture in the comparison</extracomment>
        <translation>Original</translation>
    </message>
    <message>
        <source>Split View</source>
        <translation>Delad vy</translation>
    </message>
    <message>
        <source>Slider View</source>
        <translation>Skjutreglagevy</translation>
    </message>
    <message>
        <source>Side-By-Side View</source>
        <translation>Vy sida vid sida</translation>
    </message>
    <message>
        <source>Scale</source>
        <extracomment>Tooltip of the zoom-level chooser</extracomment>
        <translation>Skala</translation>
    </message>
    <message>
        <source>Exit Full-Screen Mode</source>
        <translation>Lämna helskärmsläge</translation>
    </message>
    <message>
        <source>Full-Screen Mode</source>
        <translation>Helskärmsläge</translation>
    </message>
</context>
<context>
    <name>ProxySettings</name>
    <message>
        <source>Enable Proxy</source>
        <translation>Aktivera proxy</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Redigera</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Same as Input</source>
        <extracomment>Output format choice: keep the format of the input file</extracomment>
        <translation>Samma som indata</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Optimization mode of the tool bar: the settings of the preferences&apos; Auto Optimization page. Short.</extracomment>
        <translation>Automatisk</translation>
    </message>
    <message>
        <source>Lossless</source>
        <extracomment>Optimization mode of the tool bar: compression without loss of quality. Short.</extracomment>
        <translation>Förlustfri</translation>
    </message>
    <message>
        <source>File Size</source>
        <extracomment>Optimization mode of the tool bar: compress to a target size given beside it. Short.</extracomment>
        <translation>Filstorlek</translation>
    </message>
    <message>
        <source>Coming Soon</source>
        <translation>Kommer snart</translation>
    </message>
    <message>
        <source>Sorry, we don&apos;t support %1 yet but we will add it in the future.</source>
        <translation>Tyvärr stöds inte %1 ännu, men vi kommer att lägga till det i framtiden.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>General</source>
        <translation>Allmänt</translation>
    </message>
    <message>
        <source>Auto Optimization</source>
        <translation>Automatisk optimering</translation>
    </message>
</context>
<context>
    <name>SetupProxy</name>
    <message>
        <source>Proxy Type</source>
        <translation>Proxytyp</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Värd</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Användarnamn</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Lösenord</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Spara</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>Supported input formats: %1</source>
        <translation>Indataformat som stöds: %1</translation>
    </message>
    <message>
        <source>Supported output formats: %1</source>
        <translation>Utdataformat som stöds: %1</translation>
    </message>
    <message>
        <source>Can&apos;t access the input file</source>
        <translation>Det går inte att komma åt indatafilen</translation>
    </message>
    <message>
        <source>Can&apos;t access the output file</source>
        <translation>Det går inte att komma åt utdatafilen</translation>
    </message>
    <message>
        <source>Image to PDF conversion is not supported</source>
        <translation>Konvertering från bild till PDF stöds inte</translation>
    </message>
    <message>
        <source>PDF to image conversion is not supported</source>
        <translation>Konvertering från PDF till bild stöds inte</translation>
    </message>
    <message>
        <source>Unsupported input format</source>
        <translation>Indataformatet stöds inte</translation>
    </message>
    <message>
        <source>Can&apos;t access the output folder. Please check the Preferences</source>
        <translation>Det går inte att komma åt utdatamappen. Kontrollera Inställningar</translation>
    </message>
    <message>
        <source>Impossible to compress to the selected size</source>
        <translation>Det går inte att komprimera till den valda storleken</translation>
    </message>
    <message>
        <source>Format does not support lossless compression</source>
        <translation>Formatet stöder inte förlustfri komprimering</translation>
    </message>
    <message>
        <source>Format does not support file size compression</source>
        <translation>Formatet stöder inte komprimering till filstorlek</translation>
    </message>
    <message>
        <source>The file is too large to compress</source>
        <translation>Filen är för stor för att komprimeras</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Okänt fel</translation>
    </message>
    <message numerus="yes">
        <source>%n% of space saved</source>
        <translation>
            <numerusform>%n&#xa0;% utrymme sparat</numerusform>
            <numerusform>%n&#xa0;% utrymme sparat</numerusform>
        </translation>
    </message>
    <message>
        <source>compressing</source>
        <extracomment>State of a row while its file is compressed; follows &quot;PNG 1.2 MB → JPEG ·&quot;, so lower case</extracomment>
        <translation>komprimerar</translation>
    </message>
    <message>
        <source>Suboptimal result. Try using different compression settings</source>
        <translation>Resultatet är inte optimalt. Prova andra komprimeringsinställningar</translation>
    </message>
</context>
<context>
    <name>ToolBar</name>
    <message>
        <source>Compress</source>
        <translation>Komprimera</translation>
    </message>
</context>
<context>
    <name>ToolBarOptimizationSettings</name>
    <message>
        <source>Format</source>
        <extracomment>Tool-bar chooser of the output file format. Short.</extracomment>
        <translation>Format</translation>
    </message>
    <message>
        <source>Optimization</source>
        <extracomment>Tool-bar chooser of the optimization mode (Auto, Lossless, File Size). Short.</extracomment>
        <translation>Optimering</translation>
    </message>
    <message>
        <source>Size in</source>
        <extracomment>Placeholder of the target-size field; the unit chooser (KB, MB, %) follows it. Very short.</extracomment>
        <translation>Storlek i</translation>
    </message>
</context>
<context>
    <name>ViewModel::Settings</name>
    <message>
        <source>Soft</source>
        <extracomment>Compression preset: light compression, best quality. One short word.</extracomment>
        <translation>Lätt</translation>
    </message>
    <message>
        <source>Medium</source>
        <extracomment>Compression preset between Soft and Hard. One short word.</extracomment>
        <translation>Medel</translation>
    </message>
    <message>
        <source>Hard</source>
        <extracomment>Compression preset: strong compression, smallest files. One short word.</extracomment>
        <translation>Hård</translation>
    </message>
    <message>
        <source>Manual</source>
        <extracomment>Compression preset: the settings below are set by hand. One short word.</extracomment>
        <translation>Manuell</translation>
    </message>
</context>
</TS>
