<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>AdBanner</name>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>AutoUpdateSwitch</name>
    <message>
        <source>Automatically download new app updates</source>
        <translation>Nieuwe app-updates automatisch downloaden</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Send Feedback</source>
        <extracomment>Short: it fills one tile of the control panel</extracomment>
        <translation>Feedback sturen</translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>Language will be changed after the application relaunch.</source>
        <translation>De taal wordt gewijzigd nadat de toepassing opnieuw is gestart.</translation>
    </message>
    <message>
        <source>Please quit and open the application again.</source>
        <translation>Sluit de toepassing af en open deze opnieuw.</translation>
    </message>
    <message>
        <source>Quit Now</source>
        <translation>Nu afsluiten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Uitvoermap</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Bladeren</translation>
    </message>
    <message>
        <source>Save To</source>
        <translation>Opslaan in</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Taal</translation>
    </message>
    <message>
        <source>Install Beta versions</source>
        <translation>Bètaversies installeren</translation>
    </message>
    <message>
        <source>Beta versions may be less stable than official ones, though provide access to using new features before their initial release. </source>
        <translation>Bètaversies kunnen minder stabiel zijn dan officiële versies, maar geven toegang tot nieuwe functies nog vóór de uitgave ervan. </translation>
    </message>
    <message>
        <source>Please report bugs and other issues, your feedback helps improving the application.</source>
        <translation>Meld fouten en andere problemen; uw feedback helpt de toepassing te verbeteren.</translation>
    </message>
</context>
<context>
    <name>LosslessCompressionSettingsRow</name>
    <message>
        <source>Lossy compression can reduce the size more than lossless compression, but it may degrade image quality.</source>
        <translation>Compressie met verlies kan de grootte meer verkleinen dan verliesvrije compressie, maar kan de beeldkwaliteit verminderen.</translation>
    </message>
    <message>
        <source>%1 Quality</source>
        <translation>%1-kwaliteit</translation>
    </message>
    <message>
        <source>Enable lossy compression</source>
        <translation>Compressie met verlies inschakelen</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Are you sure that you want to quit?</source>
        <translation>Weet u zeker dat u wilt afsluiten?</translation>
    </message>
    <message>
        <source>Some compressions are not finished yet.</source>
        <translation>Sommige compressies zijn nog niet voltooid.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Bestand</translation>
    </message>
    <message>
        <source>Compress Images</source>
        <translation>Afbeeldingen comprimeren</translation>
    </message>
    <message>
        <source>Paste Images</source>
        <translation>Afbeeldingen plakken</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bewerken</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Alles verwijderen</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Extra</translation>
    </message>
    <message>
        <source>Check For Updates</source>
        <translation>Controleren op updates</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>Bedieningspaneel</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Voorkeuren</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>Helpcentrum</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Ondersteuning</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Over %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Over</translation>
    </message>
    <message>
        <source>No items match your search</source>
        <translation>Geen items komen overeen met uw zoekopdracht</translation>
    </message>
    <message>
        <source>Click &quot;Compress&quot; or drop image files here and the compression will start instantly.</source>
        <translation>Klik op ‘Comprimeren’ of zet hier afbeeldingsbestanden neer en de compressie begint meteen.</translation>
    </message>
    <message>
        <source>Compress</source>
        <extracomment>add image to compression list</extracomment>
        <translation>Comprimeren</translation>
    </message>
    <message>
        <source>Unable to open the folder</source>
        <translation>Kan de map niet openen</translation>
    </message>
    <message>
        <source>Unable to open the file</source>
        <translation>Kan het bestand niet openen</translation>
    </message>
    <message>
        <source>Unable to open the web page</source>
        <translation>Kan de webpagina niet openen</translation>
    </message>
    <message>
        <source>No program on this computer opens it. You can open it yourself:</source>
        <translation>Geen enkel programma op deze computer kan het openen. U kunt het zelf openen:</translation>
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
        <translation>Weet u zeker dat u dit bestand definitief wilt verwijderen?</translation>
    </message>
    <message>
        <source>You can&apos;t undo this action.</source>
        <translation>Deze actie kan niet ongedaan worden gemaakt.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Show Comparison</source>
        <translation>Vergelijking tonen</translation>
    </message>
    <message>
        <source>Show in Finder</source>
        <translation>Tonen in Finder</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Tonen in map</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Tooltip of a row&apos;s button that opens its menu of further actions</extracomment>
        <translation>Meer</translation>
    </message>
    <message>
        <source>Compare with Original</source>
        <translation>Vergelijken met origineel</translation>
    </message>
    <message>
        <source>Show Result</source>
        <translation>Resultaat tonen</translation>
    </message>
    <message>
        <source>Show Original</source>
        <translation>Origineel tonen</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Afbeelding comprimeren</translation>
    </message>
    <message>
        <source>Remove File</source>
        <translation>Bestand verwijderen</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Alles verwijderen</translation>
    </message>
</context>
<context>
    <name>MediaList</name>
    <message>
        <source>Are you sure that you want to remove all items from the list?</source>
        <translation>Weet u zeker dat u alle items uit de lijst wilt verwijderen?</translation>
    </message>
    <message>
        <source>You can also delete files permanently.</source>
        <translation>U kunt de bestanden ook definitief wissen.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Bestanden wissen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Afbeelding comprimeren</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Alles verwijderen</translation>
    </message>
</context>
<context>
    <name>OptimizationSettings</name>
    <message>
        <source>These settings apply when you select &quot;Auto&quot; in the Optimization section of the toolbar. </source>
        <translation>Deze instellingen gelden wanneer u ‘Automatisch’ kiest in het onderdeel Optimalisatie van de werkbalk. </translation>
    </message>
    <message>
        <source>You can select one of the presets below or change the settings manually.</source>
        <translation>U kunt hieronder een van de voorinstellingen kiezen of de instellingen handmatig wijzigen.</translation>
    </message>
    <message>
        <source>Only lossy compression is available</source>
        <translation>Alleen compressie met verlies is beschikbaar</translation>
    </message>
</context>
<context>
    <name>PostViewWindow</name>
    <message>
        <source>Fit</source>
        <extracomment>Zoom level: the picture fits the window. Very short.</extracomment>
        <translation>Passend</translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>Label over the original (uncompressed) picture in the comparison</extracomment>
        <translation>Origineel</translation>
    </message>
    <message>
        <source>Split View</source>
        <translation>Gesplitste weergave</translation>
    </message>
    <message>
        <source>Slider View</source>
        <translation>Schuifweergave</translation>
    </message>
    <message>
        <source>Side-By-Side View</source>
        <translation>Weergave naast elkaar</translation>
    </message>
    <message>
        <source>Scale</source>
        <extracomment>Tooltip of the zoom-level chooser</extracomment>
        <translation>Schaal</translation>
    </message>
    <message>
        <source>Exit Full-Screen Mode</source>
        <translation>Volledig scherm verlaten</translation>
    </message>
    <message>
        <source>Full-Screen Mode</source>
        <translation>Volledig scherm</translation>
    </message>
</context>
<context>
    <name>ProxySettings</name>
    <message>
        <source>Enable Proxy</source>
        <translation>Proxy inschakelen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bewerken</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Same as Input</source>
        <extracomment>Output format choice: keep the format of the input file</extracomment>
        <translation>Zelfde als invoer</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Optimization mode of the tool bar: the settings of the preferences&apos; Auto Optimization page. Short.</extracomment>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Lossless</source>
        <extracomment>Optimization mode of the tool bar: compression without loss of quality. Short.</extracomment>
        <translation>Verliesvrij</translation>
    </message>
    <message>
        <source>File Size</source>
        <extracomment>Optimization mode of the tool bar: compress to a target size given beside it. Short.</extracomment>
        <translation>Bestandsgrootte</translation>
    </message>
    <message>
        <source>Coming Soon</source>
        <translation>Binnenkort beschikbaar</translation>
    </message>
    <message>
        <source>Sorry, we don&apos;t support %1 yet but we will add it in the future.</source>
        <translation>Sorry, %1 wordt nog niet ondersteund, maar we voegen het in de toekomst toe.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>General</source>
        <translation>Algemeen</translation>
    </message>
    <message>
        <source>Auto Optimization</source>
        <translation>Automatische optimalisatie</translation>
    </message>
</context>
<context>
    <name>SetupProxy</name>
    <message>
        <source>Proxy Type</source>
        <translation>Proxytype</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Poort</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Gebruikersnaam</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Wachtwoord</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>Supported input formats: %1</source>
        <translation>Ondersteunde invoerformaten: %1</translation>
    </message>
    <message>
        <source>Supported output formats: %1</source>
        <translation>Ondersteunde uitvoerformaten: %1</translation>
    </message>
    <message>
        <source>Can&apos;t access the input file</source>
        <translation>Geen toegang tot het invoerbestand</translation>
    </message>
    <message>
        <source>Can&apos;t access the output file</source>
        <translation>Geen toegang tot het uitvoerbestand</translation>
    </message>
    <message>
        <source>Image to PDF conversion is not supported</source>
        <translation>Conversie van afbeelding naar PDF wordt niet ondersteund</translation>
    </message>
    <message>
        <source>PDF to image conversion is not supported</source>
        <translation>Conversie van PDF naar afbeelding wordt niet ondersteund</translation>
    </message>
    <message>
        <source>Unsupported input format</source>
        <translation>Niet-ondersteund invoerformaat</translation>
    </message>
    <message>
        <source>Can&apos;t access the output folder. Please check the Preferences</source>
        <translation>Geen toegang tot de uitvoermap. Controleer de Voorkeuren</translation>
    </message>
    <message>
        <source>Impossible to compress to the selected size</source>
        <translation>Comprimeren tot de gekozen grootte is niet mogelijk</translation>
    </message>
    <message>
        <source>Format does not support lossless compression</source>
        <translation>Formaat ondersteunt geen verliesvrije compressie</translation>
    </message>
    <message>
        <source>Format does not support file size compression</source>
        <translation>Formaat ondersteunt geen compressie tot een bestandsgrootte</translation>
    </message>
    <message>
        <source>The file is too large to compress</source>
        <translation>Het bestand is te groot om te comprimeren</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Onbekende fout</translation>
    </message>
    <message numerus="yes">
        <source>%n% of space saved</source>
        <translation>
            <numerusform>%n% ruimte bespaard</numerusform>
            <numerusform>%n% ruimte bespaard</numerusform>
        </translation>
    </message>
    <message>
        <source>compressing</source>
        <extracomment>State of a row while its file is compressed; follows &quot;PNG 1.2 MB → JPEG ·&quot;, so lower case</extracomment>
        <translation>bezig met comprimeren</translation>
    </message>
    <message>
        <source>Suboptimal result. Try using different compression settings</source>
        <translation>Geen optimaal resultaat. Probeer andere compressie-instellingen</translation>
    </message>
</context>
<context>
    <name>ToolBar</name>
    <message>
        <source>Compress</source>
        <translation>Comprimeren</translation>
    </message>
</context>
<context>
    <name>ToolBarOptimizationSettings</name>
    <message>
        <source>Format</source>
        <extracomment>Tool-bar chooser of the output file format. Short.</extracomment>
        <translation>Formaat</translation>
    </message>
    <message>
        <source>Optimization</source>
        <extracomment>Tool-bar chooser of the optimization mode (Auto, Lossless, File Size). Short.</extracomment>
        <translation>Optimalisatie</translation>
    </message>
    <message>
        <source>Size in</source>
        <extracomment>Placeholder of the target-size field; the unit chooser (KB, MB, %) follows it. Very short.</extracomment>
        <translation>Grootte in</translation>
    </message>
</context>
<context>
    <name>ViewModel::Settings</name>
    <message>
        <source>Soft</source>
        <extracomment>Compression preset: light compression, best quality. One short word.</extracomment>
        <translation>Licht</translation>
    </message>
    <message>
        <source>Medium</source>
        <extracomment>Compression preset between Soft and Hard. One short word.</extracomment>
        <translation>Gemiddeld</translation>
    </message>
    <message>
        <source>Hard</source>
        <extracomment>Compression preset: strong compression, smallest files. One short word.</extracomment>
        <translation>Sterk</translation>
    </message>
    <message>
        <source>Manual</source>
        <extracomment>Compression preset: the settings below are set by hand. One short word.</extracomment>
        <translation>Handmatig</translation>
    </message>
</context>
</TS>
