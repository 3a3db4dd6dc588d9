<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>AdBanner</name>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>AutoUpdateSwitch</name>
    <message>
        <source>Automatically download new app updates</source>
        <translation>Scarica automaticamente i nuovi aggiornamenti dell’app</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Send Feedback</source>
        <extracomment>Short: it fills one tile of the control panel</extracomment>
        <translation>Invia feedback</translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>Language will be changed after the application relaunch.</source>
        <translation>La lingua verrà cambiata al riavvio dell&apos;applicazione.</translation>
    </message>
    <message>
        <source>Please quit and open the application again.</source>
        <translation>Chiudi l&apos;applicazione e aprila di nuovo.</translation>
    </message>
    <message>
        <source>Quit Now</source>
        <translation>Esci ora</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Cartella di destinazione</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Sfoglia</translation>
    </message>
    <message>
        <source>Save To</source>
        <translation>Salva in</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Install Beta versions</source>
        <translation>Installa le versioni beta</translation>
    </message>
    <message>
        <source>Beta versions may be less stable than official ones, though provide access to using new features before their initial release. </source>
        <translation>Le versioni beta possono essere meno stabili di quelle ufficiali, ma permettono di usare le nuove funzionalità prima del loro rilascio. </translation>
    </message>
    <message>
        <source>Please report bugs and other issues, your feedback helps improving the application.</source>
        <translation>Segnala bug e altri problemi: il tuo feedback aiuta a migliorare l&apos;applicazione.</translation>
    </message>
</context>
<context>
    <name>LosslessCompressionSettingsRow</name>
    <message>
        <source>Lossy compression can reduce the size more than lossless compression, but it may degrade image quality.</source>
        <translation>La compressione con perdita può ridurre le dimensioni più di quella senza perdita, ma può peggiorare la qualità dell&apos;immagine.</translation>
    </message>
    <message>
        <source>%1 Quality</source>
        <translation>Qualità %1</translation>
    </message>
    <message>
        <source>Enable lossy compression</source>
        <translation>Abilita la compressione con perdita</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Are you sure that you want to quit?</source>
        <translation>Vuoi davvero uscire?</translation>
    </message>
    <message>
        <source>Some compressions are not finished yet.</source>
        <translation>Alcune compressioni non sono ancora terminate.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Compress Images</source>
        <translation>Comprimi immagini</translation>
    </message>
    <message>
        <source>Paste Images</source>
        <translation>Incolla immagini</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Rimuovi tutto</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Strumenti</translation>
    </message>
    <message>
        <source>Check For Updates</source>
        <translation>Controlla aggiornamenti</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>Pannello di controllo</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aiuto</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>Centro assistenza</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Supporto</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Informazioni su %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>No items match your search</source>
        <translation>Nessun elemento corrisponde alla ricerca</translation>
    </message>
    <message>
        <source>Click &quot;Compress&quot; or drop image files here and the compression will start instantly.</source>
        <translation>Fai clic su «Comprimi» o trascina qui i file immagine e la compressione partirà subito.</translation>
    </message>
    <message>
        <source>Compress</source>
        <extracomment>add image to compression list</extracomment>
        <translation>Comprimi</translation>
    </message>
    <message>
        <source>Unable to open the folder</source>
        <translation>Impossibile aprire la cartella</translation>
    </message>
    <message>
        <source>Unable to open the file</source>
        <translation>Impossibile aprire il file</translation>
    </message>
    <message>
        <source>Unable to open the web page</source>
        <translation>Impossibile aprire la pagina web</translation>
    </message>
    <message>
        <source>No program on this computer opens it. You can open it yourself:</source>
        <translation>Nessun programma di questo computer può aprirlo. Puoi aprirlo tu stesso:</translation>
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
        <translation>Vuoi davvero rimuovere definitivamente questo file?</translation>
    </message>
    <message>
        <source>You can&apos;t undo this action.</source>
        <translation>Questa azione non può essere annullata.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Show Comparison</source>
        <translation>Mostra confronto</translation>
    </message>
    <message>
        <source>Show in Finder</source>
        <translation>Mostra nel Finder</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Mostra nella cartella</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Tooltip of a row&apos;s button that opens its menu of further actions</extracomment>
        <translation>Altro</translation>
    </message>
    <message>
        <source>Compare with Original</source>
        <translation>Confronta con l&apos;originale</translation>
    </message>
    <message>
        <source>Show Result</source>
        <translation>Mostra risultato</translation>
    </message>
    <message>
        <source>Show Original</source>
        <translation>Mostra originale</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Comprimi immagine</translation>
    </message>
    <message>
        <source>Remove File</source>
        <translation>Rimuovi file</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Rimuovi tutto</translation>
    </message>
</context>
<context>
    <name>MediaList</name>
    <message>
        <source>Are you sure that you want to remove all items from the list?</source>
        <translation>Vuoi davvero rimuovere tutti gli elementi dall&apos;elenco?</translation>
    </message>
    <message>
        <source>You can also delete files permanently.</source>
        <translation>Puoi anche eliminare definitivamente i file.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Elimina file</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Comprimi immagine</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Rimuovi tutto</translation>
    </message>
</context>
<context>
    <name>OptimizationSettings</name>
    <message>
        <source>These settings apply when you select &quot;Auto&quot; in the Optimization section of the toolbar. </source>
        <translation>Queste impostazioni si applicano quando selezioni «Automatica» nella sezione Ottimizzazione della barra degli strumenti. </translation>
    </message>
    <message>
        <source>You can select one of the presets below or change the settings manually.</source>
        <translation>Puoi scegliere una delle preimpostazioni qui sotto o modificare le impostazioni manualmente.</translation>
    </message>
    <message>
        <source>Only lossy compression is available</source>
        <translation>È disponibile solo la compressione con perdita</translation>
    </message>
</context>
<context>
    <name>PostViewWindow</name>
    <message>
        <source>Fit</source>
        <extracomment>Zoom level: the picture fits the window. Very short.</extracomment>
        <translation>Adatta</translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>Label over the original (uncompressed) picture in the comparison</extracomment>
        <translation>Originale</translation>
    </message>
    <message>
        <source>Split View</source>
        <translation>Vista divisa</translation>
    </message>
    <message>
        <source>Slider View</source>
        <translation>Vista con cursore</translation>
    </message>
    <message>
        <source>Side-By-Side View</source>
        <translation>Vista affiancata</translation>
    </message>
    <message>
        <source>Scale</source>
        <extracomment>Tooltip of the zoom-level chooser</extracomment>
        <translation>Scala</translation>
    </message>
    <message>
        <source>Exit Full-Screen Mode</source>
        <translation>Esci da schermo intero</translation>
    </message>
    <message>
        <source>Full-Screen Mode</source>
        <translation>Schermo intero</translation>
    </message>
</context>
<context>
    <name>ProxySettings</name>
    <message>
        <source>Enable Proxy</source>
        <translation>Attiva proxy</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Same as Input</source>
        <extracomment>Output format choice: keep the format of the input file</extracomment>
        <translation>Come in ingresso</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Optimization mode of the tool bar: the settings of the preferences&apos; Auto Optimization page. Short.</extracomment>
        <translation>Automatica</translation>
    </message>
    <message>
        <source>Lossless</source>
        <extracomment>Optimization mode of the tool bar: compression without loss of quality. Short.</extracomment>
        <translation>Senza perdita</translation>
    </message>
    <message>
        <source>File Size</source>
        <extracomment>Optimization mode of the tool bar: compress to a target size given beside it. Short.</extracomment>
        <translation>Dimensione file</translation>
    </message>
    <message>
        <source>Coming Soon</source>
        <translation>Prossimamente</translation>
    </message>
    <message>
        <source>Sorry, we don&apos;t support %1 yet but we will add it in the future.</source>
        <translation>Spiacenti, il formato %1 non è ancora supportato, ma lo aggiungeremo in futuro.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>General</source>
        <translation>Generale</translation>
    </message>
    <message>
        <source>Auto Optimization</source>
        <translation>Ottimizzazione automatica</translation>
    </message>
</context>
<context>
    <name>SetupProxy</name>
    <message>
        <source>Proxy Type</source>
        <translation>Tipo di proxy</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Porta</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Nome utente</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>Supported input formats: %1</source>
        <translation>Formati di ingresso supportati: %1</translation>
    </message>
    <message>
        <source>Supported output formats: %1</source>
        <translation>Formati di uscita supportati: %1</translation>
    </message>
    <message>
        <source>Can&apos;t access the input file</source>
        <translation>Impossibile accedere al file di ingresso</translation>
    </message>
    <message>
        <source>Can&apos;t access the output file</source>
        <translation>Impossibile accedere al file di uscita</translation>
    </message>
    <message>
        <source>Image to PDF conversion is not supported</source>
        <translation>La conversione da immagine a PDF non è supportata</translation>
    </message>
    <message>
        <source>PDF to image conversion is not supported</source>
        <translation>La conversione da PDF a immagine non è supportata</translation>
    </message>
    <message>
        <source>Unsupported input format</source>
        <translation>Formato di ingresso non supportato</translation>
    </message>
    <message>
        <source>Can&apos;t access the output folder. Please check the Preferences</source>
        <translation>Impossibile accedere alla cartella di destinazione. Controlla le Preferenze</translation>
    </message>
    <message>
        <source>Impossible to compress to the selected size</source>
        <translation>Impossibile comprimere alla dimensione selezionata</translation>
    </message>
    <message>
        <source>Format does not support lossless compression</source>
        <translation>Il formato non supporta la compressione senza perdita</translation>
    </message>
    <message>
        <source>Format does not support file size compression</source>
        <translation>Il formato non supporta la compressione per dimensione del file</translation>
    </message>
    <message>
        <source>The file is too large to compress</source>
        <translation>Il file è troppo grande per essere compresso</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Errore sconosciuto</translation>
    </message>
    <message numerus="yes">
        <source>%n% of space saved</source>
        <translation>
            <numerusform>%n% di spazio risparmiato</numerusform>
            <numerusform>%n% di spazio risparmiato</numerusform>
        </translation>
    </message>
    <message>
        <source>compressing</source>
        <extracomment>State of a row while its file is compressed; follows &quot;PNG 1.2 MB → JPEG ·&quot;, so lower case</extracomment>
        <translation>compressione in corso</translation>
    </message>
    <message>
        <source>Suboptimal result. Try using different compression settings</source>
        <translation>Risultato non ottimale. Prova con altre impostazioni di compressione</translation>
    </message>
</context>
<context>
    <name>ToolBar</name>
    <message>
        <source>Compress</source>
        <translation>Comprimi</translation>
    </message>
</context>
<context>
    <name>ToolBarOptimizationSettings</name>
    <message>
        <source>Format</source>
        <extracomment>Tool-bar chooser of the output file format. Short.</extracomment>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Optimization</source>
        <extracomment>Tool-bar chooser of the optimization mode (Auto, Lossless, File Size). Short.</extracomment>
        <translation>Ottimizzazione</translation>
    </message>
    <message>
        <source>Size in</source>
        <extracomment>Placeholder of the target-size field; the unit chooser (KB, MB, %) follows it. Very short.</extracomment>
        <translation>Dimensione in</translation>
    </message>
</context>
<context>
    <name>ViewModel::Settings</name>
    <message>
        <source>Soft</source>
        <extracomment>Compression preset: light compression, best quality. One short word.</extracomment>
        <translation>Leggera</translation>
    </message>
    <message>
        <source>Medium</source>
        <extracomment>Compression preset between Soft and Hard. One short word.</extracomment>
        <translation>Media</translation>
    </message>
    <message>
        <source>Hard</source>
        <extracomment>Compression preset: strong compression, smallest files. One short word.</extracomment>
        <translation>Forte</translation>
    </message>
    <message>
        <source>Manual</source>
        <extracomment>Compression preset: the settings below are set by hand. One short word.</extracomment>
        <translation>Manuale</translation>
    </message>
</context>
</TS>
