<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>AdBanner</name>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
</context>
<context>
    <name>AutoUpdateSwitch</name>
    <message>
        <source>Automatically download new app updates</source>
        <translation>Transferir automaticamente novas atualizações da aplicação</translation>
    </message>
</context>
<context>
    <name>ControlPanel</name>
    <message>
        <source>Send Feedback</source>
        <extracomment>Short: it fills one tile of the control panel</extracomment>
        <translation>Enviar feedback</translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>Language will be changed after the application relaunch.</source>
        <translation>O idioma será alterado depois que o aplicativo for reiniciado.</translation>
    </message>
    <message>
        <source>Please quit and open the application again.</source>
        <translation>Saia e abra o aplicativo novamente.</translation>
    </message>
    <message>
        <source>Quit Now</source>
        <translation>Sair agora</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation>Pasta de saída</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Procurar</translation>
    </message>
    <message>
        <source>Save To</source>
        <translation>Salvar em</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Install Beta versions</source>
        <translation>Instalar versões beta</translation>
    </message>
    <message>
        <source>Beta versions may be less stable than official ones, though provide access to using new features before their initial release. </source>
        <translation>As versões beta podem ser menos estáveis que as oficiais, mas dão acesso a novos recursos antes do lançamento. </translation>
    </message>
    <message>
        <source>Please report bugs and other issues, your feedback helps improving the application.</source>
        <translation>Relate erros e outros problemas; seu feedback ajuda a melhorar o aplicativo.</translation>
    </message>
</context>
<context>
    <name>LosslessCompressionSettingsRow</name>
    <message>
        <source>Lossy compression can reduce the size more than lossless compression, but it may degrade image quality.</source>
        <translation>A compressão com perdas pode reduzir mais o tamanho do que a compressão sem perdas, mas pode prejudicar a qualidade da imagem.</translation>
    </message>
    <message>
        <source>%1 Quality</source>
        <translation>Qualidade %1</translation>
    </message>
    <message>
        <source>Enable lossy compression</source>
        <translation>Ativar compressão com perdas</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Are you sure that you want to quit?</source>
        <translation>Tem certeza de que deseja sair?</translation>
    </message>
    <message>
        <source>Some compressions are not finished yet.</source>
        <translation>Algumas compressões ainda não foram concluídas.</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>Compress Images</source>
        <translation>Comprimir imagens</translation>
    </message>
    <message>
        <source>Paste Images</source>
        <translation>Colar imagens</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Remover tudo</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Ferramentas</translation>
    </message>
    <message>
        <source>Check For Updates</source>
        <translation>Verificar atualizações</translation>
    </message>
    <message>
        <source>Control Panel</source>
        <translation>Painel de controle</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>Central de ajuda</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Suporte</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Sobre o %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>No items match your search</source>
        <translation>Nenhum item corresponde à sua pesquisa</translation>
    </message>
    <message>
        <source>Click &quot;Compress&quot; or drop image files here and the compression will start instantly.</source>
        <translation>Clique em “Comprimir” ou solte arquivos de imagem aqui e a compressão começará imediatamente.</translation>
    </message>
    <message>
        <source>Compress</source>
        <extracomment>add image to compression list</extracomment>
        <translation>Comprimir</translation>
    </message>
    <message>
        <source>Unable to open the folder</source>
        <translation>Não é possível abrir a pasta</translation>
    </message>
    <message>
        <source>Unable to open the file</source>
        <translation>Não é possível abrir o arquivo</translation>
    </message>
    <message>
        <source>Unable to open the web page</source>
        <translation>Não é possível abrir a página da web</translation>
    </message>
    <message>
        <source>No program on this computer opens it. You can open it yourself:</source>
        <translation>Nenhum programa deste computador consegue abri-lo. Você pode abri-lo manualmente:</translation>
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
        <translation>Tem certeza de que deseja remover este arquivo permanentemente?</translation>
    </message>
    <message>
        <source>You can&apos;t undo this action.</source>
        <translation>Esta ação não pode ser desfeita.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Show Comparison</source>
        <translation>Mostrar comparação</translation>
    </message>
    <message>
        <source>Show in Finder</source>
        <translation>Mostrar no Finder</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Mostrar na pasta</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Tooltip of a row&apos;s button that opens its menu of further actions</extracomment>
        <translation>Mais</translation>
    </message>
    <message>
        <source>Compare with Original</source>
        <translation>Comparar com o original</translation>
    </message>
    <message>
        <source>Show Result</source>
        <translation>Mostrar resultado</translation>
    </message>
    <message>
        <source>Show Original</source>
        <translation>Mostrar original</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Comprimir imagem</translation>
    </message>
    <message>
        <source>Remove File</source>
        <translation>Remover arquivo</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Remover tudo</translation>
    </message>
</context>
<context>
    <name>MediaList</name>
    <message>
        <source>Are you sure that you want to remove all items from the list?</source>
        <translation>Tem certeza de que deseja remover todos os itens da lista?</translation>
    </message>
    <message>
        <source>You can also delete files permanently.</source>
        <translation>Você também pode excluir os arquivos permanentemente.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Excluir arquivos</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Compress Image</source>
        <translation>Comprimir imagem</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Remover tudo</translation>
    </message>
</context>
<context>
    <name>OptimizationSettings</name>
    <message>
        <source>These settings apply when you select &quot;Auto&quot; in the Optimization section of the toolbar. </source>
        <translation>Estas configurações se aplicam quando você seleciona “Automática” na seção Otimização da barra de ferramentas. </translation>
    </message>
    <message>
        <source>You can select one of the presets below or change the settings manually.</source>
        <translation>Você pode selecionar uma das predefinições abaixo ou alterar as configurações manualmente.</translation>
    </message>
    <message>
        <source>Only lossy compression is available</source>
        <translation>Somente a compressão com perdas está disponível</translation>
    </message>
</context>
<context>
    <name>PostViewWindow</name>
    <message>
        <source>Fit</source>
        <extracomment>Zoom level: the picture fits the window. Very short.</extracomment>
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>Original</source>
        <extracomment>Label over the original (uncompressed) picture in the comparison</extracomment>
        <translation>Original</translation>
    </message>
    <message>
        <source>Split View</source>
        <translation>Visualização dividida</translation>
    </message>
    <message>
        <source>Slider View</source>
        <translation>Visualização com controle deslizante</translation>
    </message>
    <message>
        <source>Side-By-Side View</source>
        <translation>Visualização lado a lado</translation>
    </message>
    <message>
        <source>Scale</source>
        <extracomment>Tooltip of the zoom-level chooser</extracomment>
        <translation>Escala</translation>
    </message>
    <message>
        <source>Exit Full-Screen Mode</source>
        <translation>Sair da tela cheia</translation>
    </message>
    <message>
        <source>Full-Screen Mode</source>
        <translation>Tela cheia</translation>
    </message>
</context>
<context>
    <name>ProxySettings</name>
    <message>
        <source>Enable Proxy</source>
        <translation>Ativar proxy</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Same as Input</source>
        <extracomment>Output format choice: keep the format of the input file</extracomment>
        <translation>Igual à entrada</translation>
    </message>
    <message>
        <source>Auto</source>
        <extracomment>Optimization mode of the tool bar: the settings of the preferences&apos; Auto Optimization page. Short.</extracomment>
        <translation>Automática</translation>
    </message>
    <message>
        <source>Lossless</source>
        <extracomment>Optimization mode of the tool bar: compression without loss of quality. Short.</extracomment>
        <translation>Sem perdas</translation>
    </message>
    <message>
        <source>File Size</source>
        <extracomment>Optimization mode of the tool bar: compress to a target size given beside it. Short.</extracomment>
        <translation>Tamanho do arquivo</translation>
    </message>
    <message>
        <source>Coming Soon</source>
        <translation>Em breve</translation>
    </message>
    <message>
        <source>Sorry, we don&apos;t support %1 yet but we will add it in the future.</source>
        <translation>Desculpe, ainda não oferecemos suporte a %1, mas vamos adicioná-lo no futuro.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>Auto Optimization</source>
        <translation>Otimização automática</translation>
    </message>
</context>
<context>
    <name>SetupProxy</name>
    <message>
        <source>Proxy Type</source>
        <translation>Tipo de proxy</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Anfitrião</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Porta</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Utilizador</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Palavra-passe</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>Supported input formats: %1</source>
        <translation>Formatos de entrada suportados: %1</translation>
    </message>
    <message>
        <source>Supported output formats: %1</source>
        <translation>Formatos de saída suportados: %1</translation>
    </message>
    <message>
        <source>Can&apos;t access the input file</source>
        <translation>Não é possível acessar o arquivo de entrada</translation>
    </message>
    <message>
        <source>Can&apos;t access the output file</source>
        <translation>Não é possível acessar o arquivo de saída</translation>
    </message>
    <message>
        <source>Image to PDF conversion is not supported</source>
        <translation>Não há suporte à conversão de imagem para PDF</translation>
    </message>
    <message>
        <source>PDF to image conversion is not supported</source>
        <translation>Não há suporte à conversão de PDF para imagem</translation>
    </message>
    <message>
        <source>Unsupported input format</source>
        <translation>Formato de entrada não suportado</translation>
    </message>
    <message>
        <source>Can&apos;t access the output folder. Please check the Preferences</source>
        <translation>Não é possível acessar a pasta de saída. Verifique as Preferências</translation>
    </message>
    <message>
        <source>Impossible to compress to the selected size</source>
        <translation>Não é possível comprimir para o tamanho selecionado</translation>
    </message>
    <message>
        <source>Format does not support lossless compression</source>
        <translation>O formato não suporta compressão sem perdas</translation>
    </message>
    <message>
        <source>Format does not support file size compression</source>
        <translation>O formato não suporta compressão por tamanho de arquivo</translation>
    </message>
    <message>
        <source>The file is too large to compress</source>
        <translation>O arquivo é grande demais para ser comprimido</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erro desconhecido</translation>
    </message>
    <message numerus="yes">
        <source>%n% of space saved</source>
        <translation>
            <numerusform>%n% de espaço economizado</numerusform>
            <numerusform>%n% de espaço economizado</numerusform>
        </translation>
    </message>
    <message>
        <source>compressing</source>
        <extracomment>State of a row while its file is compressed; follows &quot;PNG 1.2 MB → JPEG ·&quot;, so lower case</extracomment>
        <translation>comprimindo</translation>
    </message>
    <message>
        <source>Suboptimal result. Try using different compression settings</source>
        <translation>Resultado abaixo do ideal. Tente outras configurações de compressão</translation>
    </message>
</context>
<context>
    <name>ToolBar</name>
    <message>
        <source>Compress</source>
        <translation>Comprimir</translation>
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
        <translation>Otimização</translation>
    </message>
    <message>
        <source>Size in</source>
        <extracomment>Placeholder of the target-size field; the unit chooser (KB, MB, %) follows it. Very short.</extracomment>
        <translation>Tamanho em</translation>
    </message>
</context>
<context>
    <name>ViewModel::Settings</name>
    <message>
        <source>Soft</source>
        <extracomment>Compression preset: light compression, best quality. One short word.</extracomment>
        <translation>Leve</translation>
    </message>
    <message>
        <source>Medium</source>
        <extracomment>Compression preset between Soft and Hard. One short word.</extracomment>
        <translation>Média</translation>
    </message>
    <message>
        <source>Hard</source>
        <extracomment>Compression preset: strong compression, smallest files. One short word.</extracomment>
        <translation>Forte</translation>
    </message>
    <message>
        <source>Manual</source>
        <extracomment>Compression preset: the settings below are set by hand. One short word.</extracomment>
        <translation>Manual</translation>
    </message>
</context>
</TS>
