<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>DownloadView</name>
    <message>
        <source>Software Update</source>
        <translation>Mise à jour logicielle</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Install and Relaunch</source>
        <translation>Installer et relancer</translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <source>Software Update</source>
        <translation>Mise à jour logicielle</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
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
        <translation>Recherche de mise à jour...</translation>
    </message>
    <message>
        <source>Downloading update...</source>
        <translation>Téléchargement de la mise à jour...</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <comment>Download progress</comment>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Extracting...</source>
        <translation>Extraction...</translation>
    </message>
    <message>
        <source>Ready to Install</source>
        <translation>Prêt à installer</translation>
    </message>
    <message>
        <source>Installing...</source>
        <translation>Installation...</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate::InstallerController</name>
    <message>
        <source>Please download and install it manually from our site or contact us via %1.</source>
        <translation>Veuillez la télécharger et l&apos;installer manuellement depuis notre site ou nous contacter via %1.</translation>
    </message>
    <message>
        <source>Can&apos;t automatically update application!</source>
        <translation>Impossible de mettre à jour l&apos;application automatiquement !</translation>
    </message>
    <message>
        <source>View Site</source>
        <translation>Voir le site</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate::Manager</name>
    <message>
        <source>Ready to update to version %1</source>
        <translation>Prêt pour la mise à jour vers la version %1</translation>
    </message>
    <message>
        <source>Restart the application to install the update.</source>
        <translation>Redémarrez l’application pour installer la mise à jour.</translation>
    </message>
    <message>
        <source>Restart Now</source>
        <translation>Redémarrer maintenant</translation>
    </message>
    <message>
        <source>Updates in progress</source>
        <translation>Mises à jour en cours</translation>
    </message>
    <message>
        <source>Software updates are currently being installed. It may take several minutes.</source>
        <translation>Des mises à jour logicielles sont en cours d’installation. Cela peut prendre plusieurs minutes.</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate::ManagerController</name>
    <message>
        <source>You&apos;re up-to-date!</source>
        <translation>Vous êtes à jour !</translation>
    </message>
    <message>
        <source>%1 %2 is currently the newest version available.</source>
        <translation>%1 %2 est actuellement la version la plus récente.</translation>
    </message>
    <message>
        <source>Please download and install it manually from our site or contact us via %1.</source>
        <translation>Veuillez la télécharger et l&apos;installer manuellement depuis notre site ou nous contacter via %1.</translation>
    </message>
    <message>
        <source>Can&apos;t automatically update application!</source>
        <translation>Impossible de mettre à jour l&apos;application automatiquement !</translation>
    </message>
    <message>
        <source>View Site</source>
        <translation>Voir le site</translation>
    </message>
</context>
<context>
    <name>SoftwareUpdate::UpdateView</name>
    <message>
        <source>A new version of %1 is available!</source>
        <translation>Une nouvelle version de %1 est disponible !</translation>
    </message>
    <message>
        <source>%1 %2 is now available—you have %3. Would you like to download it now?</source>
        <translation>%1 %2 est maintenant disponible — vous avez la version %3. Voulez-vous la télécharger maintenant ?</translation>
    </message>
    <message>
        <source>Download Update</source>
        <translation>Télécharger la mise à jour</translation>
    </message>
    <message>
        <source>Requires Ubuntu %1 or another compatible Linux</source>
        <translation>Nécessite Ubuntu %1 ou un autre Linux compatible</translation>
    </message>
</context>
<context>
    <name>UpdateView</name>
    <message>
        <source>Software Update</source>
        <translation>Mise à jour logicielle</translation>
    </message>
    <message>
        <source>Release Notes:</source>
        <translation>Notes de version :</translation>
    </message>
    <message>
        <source>Automatically download and install updates in the future</source>
        <translation>Télécharger et installer automatiquement les mises à jour à l&apos;avenir</translation>
    </message>
    <message>
        <source>Skip This Version</source>
        <translation>Ignorer cette version</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>Me le rappeler plus tard</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Installer la mise à jour</translation>
    </message>
</context>
</TS>
