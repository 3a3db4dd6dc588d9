<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AdBanner</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>AutoUpdateSwitch</name>
    <message>
        <source>Automatically download new app updates</source>
        <translation>Neue App-Updates automatisch herunterladen</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Send Feedback</source>
        <extracomment>Short: it fills one tile of the control panel</extracomment>
        <translation>Feedback senden</translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>Language will be changed after the application relaunch.</source>
        <translation>Die Sprache wird nach dem Neustart der Anwendung geändert.</translation>
    </message>
    <message>
        <source>Please quit and open the application again.</source>
        <translation>Bitte beenden Sie die Anwendung und öffnen Sie sie erneut.</translation>
    </message>
    <message>
        <source>Quit Now</source>
        <translation>Jetzt beenden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Save To</source>
        <translation>Speichern in</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Install Beta versions</source>
        <translation>Beta-Versionen installieren</translation>
    </message>
    <message>
        <source>Beta versions may be less stable than official ones, though provide access to using new features before their initial release. </source>
        <translation>Beta-Versionen können weniger stabil sein als offizielle Versionen, bieten aber Zugang zu neuen Funktionen vor ihrer Veröffentlichung. </translation>
    </message>
    <message>
        <source>Please report bugs and other issues, your feedback helps improving the application.</source>
        <translation>Bitte melden Sie Fehler und andere Probleme – Ihre Rückmeldung hilft, die Anwendung zu verbessern.</translation>
    </message>
</context>
<context>
    <name>LosslessCompressionSettingsRow</name>
    <message>
        <source>Lossy compression can reduce the size more than lossless compression, but it may degrade image quality.</source>
        <translation>Verlustbehaftete Kompression kann die Größe stärker verringern als verlustfreie, kann aber die Bildqualität mindern.</translation>
    </message>
    <message>
        <source>%1 Quality</source>
        <translation>%1-Qualität</translation>
    </message>
    <message>
        <source>Enable lossy compression</source>
        <translation>Verlustbehaftete Kompression aktivieren</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Are you sure that you want to quit?</source>
        <translation>Möchten Sie die Anwendung wirklich beenden?</translation>
    </message>
    <message>
        <source>Some compressions are not finished yet.</source>
        <translation>Einige Komprimierungen sind noch nicht abgeschlossen.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Compress Images</source>
        <translation>Bilder komprimieren</translation>
    </message>
    <message>
        <source>Paste Images</source>
        <translation>Bilder einfügen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Check For Updates</source>
        <translation>Nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>Kontrollzentrum</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>Hilfezentrum</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Rückmeldung</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>No items match your search</source>
        <translation>Keine Elemente entsprechen Ihrer Suche</translation>
    </message>
    <message>
        <source>Click &quot;Compress&quot; or drop image files here and the compression will start instantly.</source>
        <translation>Klicken Sie auf „Komprimieren“ oder ziehen Sie Bilddateien hierher – die Komprimierung beginnt sofort.</translation>
    </message>
    <message>
        <source>Compress</source>
        <extracomment>add image to compression list</extracomment>
        <translation>Komprimieren</translation>
    </message>
    <message>
        <source>Unable to open the folder</source>
        <translation>Der Ordner kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Unable to open the file</source>
        <translation>Die Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Unable to open the web page</source>
        <translation>Die Webseite kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>No program on this computer opens it. You can open it yourself:</source>
        <translation>Kein Programm auf diesem Computer kann dies öffnen. Sie können es selbst öffnen:</translation>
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
        <translation>Möchten Sie diese Datei wirklich endgültig löschen?</translation>
    </message>
    <message>
        <source>You can&apos;t undo this action.</source>
        <translation>Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Show Comparison</source>
        <translation>Vergleich anzeigen</translation>
    </message>
    <message>
        <source>Show in Finder</source>
        <translation>Im Finder zeigen</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner anzeigen</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Tooltip of a row&apos;s button that opens its menu of further actions</extracomment>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>Compare with Original</source>
        <translation>Mit Original vergleichen</translation>
    </message>
    <message>
        <source>Show Result</source>
        <translation>Ergebnis anzeigen</translation>
    </message>
    <message>
        <source>Show Original</source>
        <translation>Original anzeigen</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Bild komprimieren</translation>
    </message>
    <message>
        <source>Remove File</source>
        <translation>Datei löschen</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Alle entfernen</translation>
    </message>
</context>
<context>
    <name>MediaList</name>
    <message>
        <source>Are you sure that you want to remove all items from the list?</source>
        <translation>Möchten Sie wirklich alle Elemente aus der Liste entfernen?</translation>
    </message>
    <message>
        <source>You can also delete files permanently.</source>
        <translation>Sie können die Dateien auch endgültig löschen.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Dateien löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Bild komprimieren</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Alle entfernen</translation>
    </message>
</context>
<context>
    <name>OptimizationSettings</name>
    <message>
        <source>These settings apply when you select &quot;Auto&quot; in the Optimization section of the toolbar. </source>
        <translation>Diese Einstellungen gelten, wenn Sie in der Werkzeugleiste unter „Optimierung“ die Option „Automatisch“ wählen. </translation>
    </message>
    <message>
        <source>You can select one of the presets below or change the settings manually.</source>
        <translation>Sie können eine der Vorgaben unten wählen oder die Einstellungen von Hand ändern.</translation>
    </message>
    <message>
        <source>Only lossy compression is available</source>
        <translation>Nur verlustbehaftete Kompression verfügbar</translation>
    </message>
</context>
<context>
    <name>PostViewWindow</name>
    <message>
        <source>Fit</source>
        <extracomment>Zoom level: the picture fits the window. Very short.</extracomment>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>Label over the original (uncompressed) picture in the comparison</extracomment>
        <translation>Original</translation>
    </message>
    <message>
        <source>Split View</source>
        <translation>Geteilte Ansicht</translation>
    </message>
    <message>
        <source>Slider View</source>
        <translation>Schieberegler-Ansicht</translation>
    </message>
    <message>
        <source>Side-By-Side View</source>
        <translation>Nebeneinander</translation>
    </message>
    <message>
        <source>Scale</source>
        <extracomment>Tooltip of the zoom-level chooser</extracomment>
        <translation>Maßstab</translation>
    </message>
    <message>
        <source>Exit Full-Screen Mode</source>
        <translation>Vollbildmodus beenden</translation>
    </message>
    <message>
        <source>Full-Screen Mode</source>
        <translation>Vollbildmodus</translation>
    </message>
</context>
<context>
    <name>ProxySettings</name>
    <message>
        <source>Enable Proxy</source>
        <translation>Proxy aktivieren</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Same as Input</source>
        <extracomment>Output format choice: keep the format of the input file</extracomment>
        <translation>Wie Eingabe</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Optimization mode of the tool bar: the settings of the preferences&apos; Auto Optimization page. Short.</extracomment>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Lossless</source>
        <extracomment>Optimization mode of the tool bar: compression without loss of quality. Short.</extracomment>
        <translation>Verlustfrei</translation>
    </message>
    <message>
        <source>File Size</source>
        <extracomment>Optimization mode of the tool bar: compress to a target size given beside it. Short.</extracomment>
        <translation>Dateigröße</translation>
    </message>
    <message>
        <source>Coming Soon</source>
        <translation>Demnächst</translation>
    </message>
    <message>
        <source>Sorry, we don&apos;t support %1 yet but we will add it in the future.</source>
        <translation>%1 wird leider noch nicht unterstützt, folgt aber in Zukunft.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Auto Optimization</source>
        <translation>Auto-Optimierung</translation>
    </message>
</context>
<context>
    <name>SetupProxy</name>
    <message>
        <source>Proxy Type</source>
        <translation>Proxy-Typ</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>Supported input formats: %1</source>
        <translation>Unterstützte Eingabeformate: %1</translation>
    </message>
    <message>
        <source>Supported output formats: %1</source>
        <translation>Unterstützte Ausgabeformate: %1</translation>
    </message>
    <message>
        <source>Can&apos;t access the input file</source>
        <translation>Kein Zugriff auf die Eingabedatei</translation>
    </message>
    <message>
        <source>Can&apos;t access the output file</source>
        <translation>Kein Zugriff auf die Ausgabedatei</translation>
    </message>
    <message>
        <source>Image to PDF conversion is not supported</source>
        <translation>Umwandlung von Bild in PDF wird nicht unterstützt</translation>
    </message>
    <message>
        <source>PDF to image conversion is not supported</source>
        <translation>Umwandlung von PDF in Bild wird nicht unterstützt</translation>
    </message>
    <message>
        <source>Unsupported input format</source>
        <translation>Nicht unterstütztes Eingabeformat</translation>
    </message>
    <message>
        <source>Can&apos;t access the output folder. Please check the Preferences</source>
        <translation>Kein Zugriff auf den Ausgabeordner. Bitte prüfen Sie die Einstellungen</translation>
    </message>
    <message>
        <source>Impossible to compress to the selected size</source>
        <translation>Auf die gewählte Größe kann nicht komprimiert werden</translation>
    </message>
    <message>
        <source>Format does not support lossless compression</source>
        <translation>Das Format unterstützt keine verlustfreie Kompression</translation>
    </message>
    <message>
        <source>Format does not support file size compression</source>
        <translation>Das Format unterstützt keine Kompression auf eine Dateigröße</translation>
    </message>
    <message>
        <source>The file is too large to compress</source>
        <translation>Die Datei ist zu groß zum Komprimieren</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message numerus="yes">
        <source>%n% of space saved</source>
        <translation>
            <numerusform>%n % Speicherplatz gespart</numerusform>
            <numerusform>%n % Speicherplatz gespart</numerusform>
        </translation>
    </message>
    <message>
        <source>compressing</source>
        <extracomment>State of a row while its file is compressed; follows &quot;PNG 1.2 MB → JPEG ·&quot;, so lower case</extracomment>
        <translation>wird komprimiert</translation>
    </message>
    <message>
        <source>Suboptimal result. Try using different compression settings</source>
        <translation>Kein optimales Ergebnis. Versuchen Sie andere Kompressionseinstellungen</translation>
    </message>
</context>
<context>
    <name>ToolBar</name>
    <message>
        <source>Compress</source>
        <translation>Komprimieren</translation>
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
        <translation>Optimierung</translation>
    </message>
    <message>
        <source>Size in</source>
        <extracomment>Placeholder of the target-size field; the unit chooser (KB, MB, %) follows it. Very short.</extracomment>
        <translation>Größe in</translation>
    </message>
</context>
<context>
    <name>ViewModel::Settings</name>
    <message>
        <source>Soft</source>
        <extracomment>Compression preset: light compression, best quality. One short word.</extracomment>
        <translation>Leicht</translation>
    </message>
    <message>
        <source>Medium</source>
        <extracomment>Compression preset between Soft and Hard. One short word.</extracomment>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Hard</source>
        <extracomment>Compression preset: strong compression, smallest files. One short word.</extracomment>
        <translation>Stark</translation>
    </message>
    <message>
        <source>Manual</source>
        <extracomment>Compression preset: the settings below are set by hand. One short word.</extracomment>
        <translation>Manuell</translation>
    </message>
</context>
</TS>
