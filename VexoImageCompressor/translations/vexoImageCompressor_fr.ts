<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AdBanner</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>AutoUpdateSwitch</name>
    <message>
        <source>Automatically download new app updates</source>
        <translation>Télécharger automatiquement les nouvelles mises à jour de l’application</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Send Feedback</source>
        <extracomment>Short: it fills one tile of the control panel</extracomment>
        <translation>Envoyer un avis</translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>Language will be changed after the application relaunch.</source>
        <translation>La langue changera au prochain redémarrage de l’application.</translation>
    </message>
    <message>
        <source>Please quit and open the application again.</source>
        <translation>Veuillez quitter l’application et la rouvrir.</translation>
    </message>
    <message>
        <source>Quit Now</source>
        <translation>Quitter maintenant</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Save To</source>
        <translation>Enregistrer dans</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Install Beta versions</source>
        <translation>Installer les versions bêta</translation>
    </message>
    <message>
        <source>Beta versions may be less stable than official ones, though provide access to using new features before their initial release. </source>
        <translation>Les versions bêta peuvent être moins stables que les versions officielles, mais donnent accès aux nouvelles fonctions avant leur sortie. </translation>
    </message>
    <message>
        <source>Please report bugs and other issues, your feedback helps improving the application.</source>
        <translation>Signalez les bogues et autres problèmes : vos avis aident à améliorer l’application.</translation>
    </message>
</context>
<context>
    <name>LosslessCompressionSettingsRow</name>
    <message>
        <source>Lossy compression can reduce the size more than lossless compression, but it may degrade image quality.</source>
        <translation>La compression avec perte peut réduire davantage la taille que la compression sans perte, mais peut dégrader la qualité de l’image.</translation>
    </message>
    <message>
        <source>%1 Quality</source>
        <translation>Qualité %1</translation>
    </message>
    <message>
        <source>Enable lossy compression</source>
        <translation>Activer la compression avec perte</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Are you sure that you want to quit?</source>
        <translation>Voulez-vous vraiment quitter ?</translation>
    </message>
    <message>
        <source>Some compressions are not finished yet.</source>
        <translation>Certaines compressions ne sont pas encore terminées.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Compress Images</source>
        <translation>Compresser des images</translation>
    </message>
    <message>
        <source>Paste Images</source>
        <translation>Coller des images</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Tout retirer</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Check For Updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>Panneau de contrôle</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>Centre d’aide</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Avis</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>No items match your search</source>
        <translation>Aucun élément ne correspond à votre recherche</translation>
    </message>
    <message>
        <source>Click &quot;Compress&quot; or drop image files here and the compression will start instantly.</source>
        <translation>Cliquez sur « Compresser » ou déposez des images ici : la compression démarrera aussitôt.</translation>
    </message>
    <message>
        <source>Compress</source>
        <extracomment>add image to compression list</extracomment>
        <translation>Compresser</translation>
    </message>
    <message>
        <source>Unable to open the folder</source>
        <translation>Impossible d’ouvrir le dossier</translation>
    </message>
    <message>
        <source>Unable to open the file</source>
        <translation>Impossible d’ouvrir le fichier</translation>
    </message>
    <message>
        <source>Unable to open the web page</source>
        <translation>Impossible d’ouvrir la page web</translation>
    </message>
    <message>
        <source>No program on this computer opens it. You can open it yourself:</source>
        <translation>Aucun programme de cet ordinateur ne peut l’ouvrir. Vous pouvez l’ouvrir vous-même :</translation>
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
        <translation>Voulez-vous vraiment supprimer définitivement ce fichier ?</translation>
    </message>
    <message>
        <source>You can&apos;t undo this action.</source>
        <translation>Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Show Comparison</source>
        <translation>Afficher la comparaison</translation>
    </message>
    <message>
        <source>Show in Finder</source>
        <translation>Afficher dans le Finder</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Afficher dans le dossier</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Tooltip of a row&apos;s button that opens its menu of further actions</extracomment>
        <translation>Plus</translation>
    </message>
    <message>
        <source>Compare with Original</source>
        <translation>Comparer avec l’original</translation>
    </message>
    <message>
        <source>Show Result</source>
        <translation>Afficher le résultat</translation>
    </message>
    <message>
        <source>Show Original</source>
        <translation>Afficher l’original</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Compresser une image</translation>
    </message>
    <message>
        <source>Remove File</source>
        <translation>Supprimer le fichier</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Tout retirer</translation>
    </message>
</context>
<context>
    <name>MediaList</name>
    <message>
        <source>Are you sure that you want to remove all items from the list?</source>
        <translation>Voulez-vous vraiment retirer tous les éléments de la liste ?</translation>
    </message>
    <message>
        <source>You can also delete files permanently.</source>
        <translation>Vous pouvez aussi supprimer définitivement les fichiers.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Supprimer les fichiers</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Compresser une image</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Tout retirer</translation>
    </message>
</context>
<context>
    <name>OptimizationSettings</name>
    <message>
        <source>These settings apply when you select &quot;Auto&quot; in the Optimization section of the toolbar. </source>
        <translation>Ces réglages s’appliquent lorsque vous choisissez « Auto » dans la section Optimisation de la barre d’outils. </translation>
    </message>
    <message>
        <source>You can select one of the presets below or change the settings manually.</source>
        <translation>Vous pouvez choisir l’un des préréglages ci-dessous ou modifier les réglages manuellement.</translation>
    </message>
    <message>
        <source>Only lossy compression is available</source>
        <translation>Seule la compression avec perte est disponible</translation>
    </message>
</context>
<context>
    <name>PostViewWindow</name>
    <message>
        <source>Fit</source>
        <extracomment>Zoom level: the picture fits the window. Very short.</extracomment>
        <translation>Ajuster</translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>Label over the original (uncompressed) picture in the comparison</extracomment>
        <translation>Original</translation>
    </message>
    <message>
        <source>Split View</source>
        <translation>Vue partagée</translation>
    </message>
    <message>
        <source>Slider View</source>
        <translation>Vue avec curseur</translation>
    </message>
    <message>
        <source>Side-By-Side View</source>
        <translation>Vue côte à côte</translation>
    </message>
    <message>
        <source>Scale</source>
        <extracomment>Tooltip of the zoom-level chooser</extracomment>
        <translation>Échelle</translation>
    </message>
    <message>
        <source>Exit Full-Screen Mode</source>
        <translation>Quitter le mode plein écran</translation>
    </message>
    <message>
        <source>Full-Screen Mode</source>
        <translation>Mode plein écran</translation>
    </message>
</context>
<context>
    <name>ProxySettings</name>
    <message>
        <source>Enable Proxy</source>
        <translation>Activer le proxy</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Same as Input</source>
        <extracomment>Output format choice: keep the format of the input file</extracomment>
        <translation>Identique à l’entrée</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Optimization mode of the tool bar: the settings of the preferences&apos; Auto Optimization page. Short.</extracomment>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Lossless</source>
        <extracomment>Optimization mode of the tool bar: compression without loss of quality. Short.</extracomment>
        <translation>Sans perte</translation>
    </message>
    <message>
        <source>File Size</source>
        <extracomment>Optimization mode of the tool bar: compress to a target size given beside it. Short.</extracomment>
        <translation>Taille du fichier</translation>
    </message>
    <message>
        <source>Coming Soon</source>
        <translation>Bientôt disponible</translation>
    </message>
    <message>
        <source>Sorry, we don&apos;t support %1 yet but we will add it in the future.</source>
        <translation>Désolé, %1 n’est pas encore pris en charge, mais le sera à l’avenir.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Auto Optimization</source>
        <translation>Optimisation auto</translation>
    </message>
</context>
<context>
    <name>SetupProxy</name>
    <message>
        <source>Proxy Type</source>
        <translation>Type de proxy</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Hôte</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Identifiant</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>Supported input formats: %1</source>
        <translation>Formats d’entrée pris en charge : %1</translation>
    </message>
    <message>
        <source>Supported output formats: %1</source>
        <translation>Formats de sortie pris en charge : %1</translation>
    </message>
    <message>
        <source>Can&apos;t access the input file</source>
        <translation>Impossible d’accéder au fichier d’entrée</translation>
    </message>
    <message>
        <source>Can&apos;t access the output file</source>
        <translation>Impossible d’accéder au fichier de sortie</translation>
    </message>
    <message>
        <source>Image to PDF conversion is not supported</source>
        <translation>La conversion d’image en PDF n’est pas prise en charge</translation>
    </message>
    <message>
        <source>PDF to image conversion is not supported</source>
        <translation>La conversion de PDF en image n’est pas prise en charge</translation>
    </message>
    <message>
        <source>Unsupported input format</source>
        <translation>Format d’entrée non pris en charge</translation>
    </message>
    <message>
        <source>Can&apos;t access the output folder. Please check the Preferences</source>
        <translation>Impossible d’accéder au dossier de sortie. Vérifiez les Préférences</translation>
    </message>
    <message>
        <source>Impossible to compress to the selected size</source>
        <translation>Impossible de compresser à la taille choisie</translation>
    </message>
    <message>
        <source>Format does not support lossless compression</source>
        <translation>Le format ne prend pas en charge la compression sans perte</translation>
    </message>
    <message>
        <source>Format does not support file size compression</source>
        <translation>Le format ne prend pas en charge la compression à une taille de fichier</translation>
    </message>
    <message>
        <source>The file is too large to compress</source>
        <translation>Le fichier est trop volumineux pour être compressé</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message numerus="yes">
        <source>%n% of space saved</source>
        <translation>
            <numerusform>%n % d’espace gagné</numerusform>
            <numerusform>%n % d’espace gagné</numerusform>
        </translation>
    </message>
    <message>
        <source>compressing</source>
        <extracomment>State of a row while its file is compressed; follows &quot;PNG 1.2 MB → JPEG ·&quot;, so lower case</extracomment>
        <translation>compression en cours</translation>
    </message>
    <message>
        <source>Suboptimal result. Try using different compression settings</source>
        <translation>Résultat non optimal. Essayez d’autres réglages de compression</translation>
    </message>
</context>
<context>
    <name>ToolBar</name>
    <message>
        <source>Compress</source>
        <translation>Compresser</translation>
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
        <translation>Optimisation</translation>
    </message>
    <message>
        <source>Size in</source>
        <extracomment>Placeholder of the target-size field; the unit chooser (KB, MB, %) follows it. Very short.</extracomment>
        <translation>Taille en</translation>
    </message>
</context>
<context>
    <name>ViewModel::Settings</name>
    <message>
        <source>Soft</source>
        <extracomment>Compression preset: light compression, best quality. One short word.</extracomment>
        <translation>Légère</translation>
    </message>
    <message>
        <source>Medium</source>
        <extracomment>Compression preset between Soft and Hard. One short word.</extracomment>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Hard</source>
        <extracomment>Compression preset: strong compression, smallest files. One short word.</extracomment>
        <translation>Forte</translation>
    </message>
    <message>
        <source>Manual</source>
        <extracomment>Compression preset: the settings below are set by hand. One short word.</extracomment>
        <translation>Manuelle</translation>
    </message>
</context>
</TS>
