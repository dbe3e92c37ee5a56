<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>QObject</name>
    <message>
        <source>The email address you entered is valid.</source>
        <translation>L&apos;adresse électronique saisie est valide.</translation>
    </message>
    <message>
        <source>You have to enter something in the email address field.</source>
        <translation>Vous devez saisir quelque chose dans le champ de l&apos;adresse électronique.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it ended unexpectedly.
This probably means you have used an escaping type character like a &apos;\&apos; as the last character in your email address.</source>
        <translation>L&apos;adresse électronique saisie n&apos;est pas valide car elle se termine de manière inattendue.
Vous avez probablement utilisé un caractère d&apos;échappement comme « \ » comme dernier caractère de l&apos;adresse.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it contains unclosed comments/brackets.</source>
        <translation>L&apos;adresse électronique saisie n&apos;est pas valide car elle contient des commentaires ou des parenthèses non fermés.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it does not contain a domain part.</source>
        <translation>L&apos;adresse électronique saisie n&apos;est pas valide car elle ne contient pas de partie domaine.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it contains an unclosed angle bracket.</source>
        <translation>L&apos;adresse électronique saisie n&apos;est pas valide car elle contient un chevron non fermé.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it contains too many closing angle brackets.</source>
        <translation>L&apos;adresse électronique saisie n&apos;est pas valide car elle contient trop de chevrons fermants.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it contains more than one @.
You will not create valid messages if you do not change your address.</source>
        <translation>L&apos;adresse électronique saisie n&apos;est pas valide car elle contient plus d&apos;un @.
Vous ne pourrez pas créer de messages valides si vous ne modifiez pas votre adresse.</translation>
    </message>
    <message>
        <source>The email address you have entered is not valid because it contains an unexpected comma.</source>
        <translation>L&apos;adresse électronique saisie n&apos;est pas valide car elle contient une virgule inattendue.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it does not contain a @.
You will not create valid messages if you do not change your address.</source>
        <translation>L&apos;adresse électronique saisie n&apos;est pas valide car elle ne contient pas de @.
Vous ne pourrez pas créer de messages valides si vous ne modifiez pas votre adresse.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it does not contain a local part.</source>
        <translation>L&apos;adresse électronique saisie n&apos;est pas valide car elle ne contient pas de partie locale.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it contains quoted text which does not end.</source>
        <translation>L&apos;adresse électronique saisie n&apos;est pas valide car elle contient un texte entre guillemets qui ne se termine pas.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it does not seem to contain an actual email address, i.e. something of the form joe.user@example.org.</source>
        <translation>L&apos;adresse électronique saisie n&apos;est pas valide car elle ne semble pas contenir de véritable adresse électronique, c&apos;est-à-dire quelque chose de la forme joe.user@example.org.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it contains an illegal character.</source>
        <translation>L&apos;adresse électronique saisie n&apos;est pas valide car elle contient un caractère interdit.</translation>
    </message>
    <message>
        <source>The email address you have entered is not valid because it contains an invalid display name.</source>
        <translation>L&apos;adresse électronique saisie n&apos;est pas valide car elle contient un nom d&apos;affichage non valide.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it does not contain a &apos;.&apos;.
You will not create valid messages if you do not change your address.</source>
        <translation>L&apos;adresse électronique saisie n&apos;est pas valide car elle ne contient pas de point (« . »).
Vous ne pourrez pas créer de messages valides si vous ne modifiez pas votre adresse.</translation>
    </message>
    <message>
        <source>Unknown problem with email address</source>
        <translation>Problème inconnu avec l&apos;adresse électronique</translation>
    </message>
    <message>
        <source>The email address you entered is not valid.
It does not seem to contain an actual email address, i.e. something of the form joe.user@example.org.</source>
        <translation>L&apos;adresse électronique saisie n&apos;est pas valide.
Elle ne semble pas contenir de véritable adresse électronique, c&apos;est-à-dire quelque chose de la forme joe.user@example.org.</translation>
    </message>
</context>
<context>
    <name>VelCharsets</name>
    <message>
        <source>Western European</source>
        <comment>@item Text character set</comment>
        <translation>Europe occidentale</translation>
    </message>
    <message>
        <source>Central European</source>
        <comment>@item Text character set</comment>
        <translation>Europe centrale</translation>
    </message>
    <message>
        <source>Baltic</source>
        <comment>@item Text character set</comment>
        <translation>Balte</translation>
    </message>
    <message>
        <source>South-Eastern Europe</source>
        <comment>@item Text character set</comment>
        <translation>Europe du Sud-Est</translation>
    </message>
    <message>
        <source>Turkish</source>
        <comment>@item Text character set</comment>
        <translation>Turc</translation>
    </message>
    <message>
        <source>Cyrillic</source>
        <comment>@item Text character set</comment>
        <translation>Cyrillique</translation>
    </message>
    <message>
        <source>Chinese Traditional</source>
        <comment>@item Text character set</comment>
        <translation>Chinois traditionnel</translation>
    </message>
    <message>
        <source>Chinese Simplified</source>
        <comment>@item Text character set</comment>
        <translation>Chinois simplifié</translation>
    </message>
    <message>
        <source>Korean</source>
        <comment>@item Text character set</comment>
        <translation>Coréen</translation>
    </message>
    <message>
        <source>Japanese</source>
        <comment>@item Text character set</comment>
        <translation>Japonais</translation>
    </message>
    <message>
        <source>Greek</source>
        <comment>@item Text character set</comment>
        <translation>Grec</translation>
    </message>
    <message>
        <source>Arabic</source>
        <comment>@item Text character set</comment>
        <translation>Arabe</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <comment>@item Text character set</comment>
        <translation>Hébreu</translation>
    </message>
    <message>
        <source>Thai</source>
        <comment>@item Text character set</comment>
        <translation>Thaï</translation>
    </message>
    <message>
        <source>Unicode</source>
        <comment>@item Text character set</comment>
        <translation>Unicode</translation>
    </message>
    <message>
        <source>Other</source>
        <comment>@item Text character set</comment>
        <translation>Autre</translation>
    </message>
    <message>
        <source>%1 ( %2 )</source>
        <comment>@item Text encoding: %1 character set, %2 encoding</comment>
        <translation>%1 ( %2 )</translation>
    </message>
    <message>
        <source>%1 ( %2 )</source>
        <comment>@item %1 character set, %2 encoding</comment>
        <translation>%1 ( %2 )</translation>
    </message>
    <message>
        <source>Other encoding (%1)</source>
        <comment>@item</comment>
        <translation>Autre encodage (%1)</translation>
    </message>
    <message>
        <source>Disabled</source>
        <comment>@item Text character set</comment>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Universal</source>
        <comment>@item Text character set</comment>
        <translation>Universel</translation>
    </message>
</context>
<context>
    <name>zanth</name>
    <message>
        <source>Works on e-mail addresses given as arguments or, without arguments, one per line on standard input.
  split      print each address of an address list on a line of its own
  validate   print whether each address list is valid; exit status 1 if one is not
  normalize  rewrite address lists in a canonical form with Unicode domains
  to-idn     convert the domain of each address to its ASCII (IDNA) form
  from-idn   convert the domain of each address to its Unicode form</source>
        <translation>Traite des adresses électroniques données en arguments ou, sans argument, une par ligne sur l&apos;entrée standard.
  split      écrire chaque adresse d&apos;une liste d&apos;adresses sur sa propre ligne
  validate   indiquer si chaque liste d&apos;adresses est valide ; code de sortie 1 si l&apos;une ne l&apos;est pas
  normalize  réécrire des listes d&apos;adresses sous une forme canonique avec des domaines Unicode
  to-idn     convertir le domaine de chaque adresse dans sa forme ASCII (IDNA)
  from-idn   convertir le domaine de chaque adresse dans sa forme Unicode</translation>
    </message>
    <message>
        <source>split|validate|normalize|to-idn|from-idn [address...]</source>
        <translation>split|validate|normalize|to-idn|from-idn [adresse...]</translation>
    </message>
    <message>
        <source>normalize: write domains in their ASCII form and leave encoded words in names as they are.</source>
        <translation>normalize : écrire les domaines sous leur forme ASCII et laisser tels quels les mots encodés des noms.</translation>
    </message>
    <message>
        <source>missing action (split, validate, normalize, to-idn or from-idn)</source>
        <translation>action manquante (split, validate, normalize, to-idn ou from-idn)</translation>
    </message>
    <message>
        <source>cannot convert the domain of &apos;%1&apos;</source>
        <translation>impossible de convertir le domaine de « %1 »</translation>
    </message>
    <message>
        <source>unknown action &apos;%1&apos;</source>
        <translation>action inconnue « %1 »</translation>
    </message>
    <message>
        <source>cannot write the output: %1</source>
        <translation>impossible d&apos;écrire la sortie : %1</translation>
    </message>
    <message>
        <source>Lists the encodings the library describes, grouped by script.</source>
        <translation>Liste les encodages que décrit la bibliothèque, regroupés par écriture.</translation>
    </message>
    <message>
        <source>Only the encoding names, sorted, one per line.</source>
        <translation>Uniquement les noms des encodages, triés, un par ligne.</translation>
    </message>
    <message>
        <source>Print the description of each encoding name given as an argument.</source>
        <translation>Afficher la description de chaque nom d&apos;encodage donné en argument.</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argument inattendu « %1 »</translation>
    </message>
    <message>
        <source>Resolves HTML character references such as &amp;eacute; and &amp;#233; in text given as arguments or, without arguments, in each line of standard input.</source>
        <translation>Résout les références de caractères HTML comme &amp;eacute; et &amp;#233; dans le texte donné en arguments ou, sans argument, dans chaque ligne de l&apos;entrée standard.</translation>
    </message>
    <message>
        <source>[text...]</source>
        <translation>[texte...]</translation>
    </message>
    <message>
        <source>Encodes standard input with a transfer codec and writes the result to standard output.</source>
        <translation>Encode l&apos;entrée standard avec un codec de transfert et écrit le résultat sur la sortie standard.</translation>
    </message>
    <message>
        <source>Decodes standard input with a transfer codec and writes the result to standard output.</source>
        <translation>Décode l&apos;entrée standard avec un codec de transfert et écrit le résultat sur la sortie standard.</translation>
    </message>
    <message>
        <source>The transfer codec: %1.</source>
        <translation>Le codec de transfert : %1.</translation>
    </message>
    <message>
        <source>name</source>
        <translation>nom</translation>
    </message>
    <message>
        <source>Write line breaks as CR LF instead of LF.</source>
        <translation>Écrire les fins de ligne en CR LF au lieu de LF.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>fichier</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;; input is read from standard input</source>
        <translation>argument inattendu « %1 » ; l&apos;entrée est lue sur l&apos;entrée standard</translation>
    </message>
    <message>
        <source>missing --codec</source>
        <translation>--codec manquant</translation>
    </message>
    <message>
        <source>unknown codec &apos;%1&apos; (known: %2)</source>
        <translation>codec inconnu « %1 » (connus : %2)</translation>
    </message>
    <message>
        <source>the codec &apos;%1&apos; cannot encode</source>
        <translation>le codec « %1 » ne sait pas encoder</translation>
    </message>
    <message>
        <source>the codec &apos;%1&apos; cannot decode</source>
        <translation>le codec « %1 » ne sait pas décoder</translation>
    </message>
    <message>
        <source>cannot read standard input: %1</source>
        <translation>impossible de lire l&apos;entrée standard : %1</translation>
    </message>
    <message>
        <source>cannot write &apos;%1&apos;: %2</source>
        <translation>impossible d&apos;écrire « %1 » : %2</translation>
    </message>
    <message>
        <source>the codec &apos;%1&apos; stopped making progress</source>
        <translation>le codec « %1 » n&apos;avance plus</translation>
    </message>
    <message>
        <source>Detects the encoding of each file, or of standard input without files (or for &quot;-&quot;), and prints it with the detector&apos;s confidence from 0 to 1.</source>
        <translation>Détecte l&apos;encodage de chaque fichier ou, sans fichier (ou pour « - »), de l&apos;entrée standard, et l&apos;affiche avec la confiance du détecteur, de 0 à 1.</translation>
    </message>
    <message>
        <source>[file...]</source>
        <translation>[fichier...]</translation>
    </message>
    <message>
        <source>Only consider the encodings of this family (default Universal).</source>
        <translation>Ne considérer que les encodages de cette famille (par défaut Universal).</translation>
    </message>
    <message>
        <source>family</source>
        <translation>famille</translation>
    </message>
    <message>
        <source>Print the results as a JSON array.</source>
        <translation>Afficher les résultats sous forme de tableau JSON.</translation>
    </message>
    <message>
        <source>List the family names and exit.</source>
        <translation>Lister les noms des familles et quitter.</translation>
    </message>
    <message>
        <source>unknown encoding family &apos;%1&apos;; choose one of: %2</source>
        <translation>famille d&apos;encodages inconnue « %1 » ; choisissez parmi : %2</translation>
    </message>
    <message>
        <source>cannot open &apos;%1&apos;: %2</source>
        <translation>impossible d&apos;ouvrir « %1 » : %2</translation>
    </message>
    <message>
        <source>cannot read &apos;%1&apos;: %2</source>
        <translation>impossible de lire « %1 » : %2</translation>
    </message>
    <message>
        <source>%1: %2 (confidence %3)</source>
        <translation>%1 : %2 (confiance %3)</translation>
    </message>
    <message>
        <source>Decodes the RFC 2047 encoded words of header values given as arguments or, without arguments, one per line on standard input. Each result is printed as the charset used (&quot;-&quot; for none), a tab and the decoded text.</source>
        <translation>Décode les mots encodés RFC 2047 de valeurs d&apos;en-tête données en arguments ou, sans argument, une par ligne sur l&apos;entrée standard. Chaque résultat est affiché sous la forme du jeu de caractères utilisé (« - » pour aucun), d&apos;une tabulation et du texte décodé.</translation>
    </message>
    <message>
        <source>[value...]</source>
        <translation>[valeur...]</translation>
    </message>
    <message>
        <source>The charset of encoded words that name none or an unknown one.</source>
        <translation>Le jeu de caractères des mots encodés qui n&apos;en nomment aucun ou un inconnu.</translation>
    </message>
    <message>
        <source>charset</source>
        <translation>jeu-de-caractères</translation>
    </message>
    <message>
        <source>Decode every word with --charset, whatever charset it names.</source>
        <translation>Décoder chaque mot avec --charset, quel que soit le jeu de caractères qu&apos;il nomme.</translation>
    </message>
    <message>
        <source>unknown charset &apos;%1&apos;</source>
        <translation>jeu de caractères inconnu « %1 »</translation>
    </message>
    <message>
        <source>--force-charset needs --charset</source>
        <translation>--force-charset nécessite --charset</translation>
    </message>
    <message>
        <source>Encodes header values given as arguments or, without arguments, one per line on standard input, putting the parts that need it into an RFC 2047 encoded word.</source>
        <translation>Encode des valeurs d&apos;en-tête données en arguments ou, sans argument, une par ligne sur l&apos;entrée standard, en plaçant les parties qui le nécessitent dans un mot encodé RFC 2047.</translation>
    </message>
    <message>
        <source>The charset to encode in (default UTF-8); text it cannot hold is encoded in UTF-8.</source>
        <translation>Le jeu de caractères de l&apos;encodage (UTF-8 par défaut) ; un texte qu&apos;il ne peut pas représenter est encodé en UTF-8.</translation>
    </message>
    <message>
        <source>detect the encoding of files or standard input</source>
        <translation>détecter l&apos;encodage de fichiers ou de l&apos;entrée standard</translation>
    </message>
    <message>
        <source>decode RFC 2047 encoded words in header values</source>
        <translation>décoder les mots encodés RFC 2047 de valeurs d&apos;en-tête</translation>
    </message>
    <message>
        <source>encode header values as RFC 2047 encoded words</source>
        <translation>encoder des valeurs d&apos;en-tête en mots encodés RFC 2047</translation>
    </message>
    <message>
        <source>encode standard input with a transfer codec</source>
        <translation>encoder l&apos;entrée standard avec un codec de transfert</translation>
    </message>
    <message>
        <source>decode standard input with a transfer codec</source>
        <translation>décoder l&apos;entrée standard avec un codec de transfert</translation>
    </message>
    <message>
        <source>split, validate, normalize and convert e-mail addresses</source>
        <translation>découper, valider, normaliser et convertir des adresses électroniques</translation>
    </message>
    <message>
        <source>list the known encodings by script</source>
        <translation>lister les encodages connus par écriture</translation>
    </message>
    <message>
        <source>resolve HTML character references in text</source>
        <translation>résoudre les références de caractères HTML d&apos;un texte</translation>
    </message>
    <message>
        <source>Usage: zanth COMMAND [options] [arguments]</source>
        <translation>Utilisation : zanth COMMANDE [options] [arguments]</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Commandes :</translation>
    </message>
    <message>
        <source>Run &apos;zanth COMMAND --help&apos; for the options of a command.</source>
        <translation>« zanth COMMANDE --help » affiche les options d&apos;une commande.</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>commande inconnue « %1 »</translation>
    </message>
    <message>
        <source>Try &apos;zanth --help&apos; for more information.</source>
        <translation>Essayez « zanth --help » pour plus d&apos;informations.</translation>
    </message>
    <message>
        <source>Usage: zanth %1 [options] %2</source>
        <translation>Utilisation : zanth %1 [options] %2</translation>
    </message>
    <message>
        <source>Try &apos;zanth %1 --help&apos; for more information.</source>
        <translation>Essayez « zanth %1 --help » pour plus d&apos;informations.</translation>
    </message>
    <message>
        <source>line %1 of standard input is longer than %2 MiB</source>
        <translation>la ligne %1 de l&apos;entrée standard dépasse %2 Mio</translation>
    </message>
    <message>
        <source>standard output is closed</source>
        <translation>la sortie standard est fermée</translation>
    </message>
    <message>
        <source>standard input is closed</source>
        <translation>l&apos;entrée standard est fermée</translation>
    </message>
    <message>
        <source>Converts a file, or standard input without one (or for &quot;-&quot;), from one charset to another. With --from auto the charset is detected on the first 64 KiB of the input; the charset found and the detector&apos;s confidence are reported on standard error.</source>
        <translation>Convertit un fichier ou, sans fichier (ou pour « - »), l&apos;entrée standard d&apos;un jeu de caractères vers un autre. Avec --from auto, le jeu de caractères est détecté sur les 64 premiers kibioctets de l&apos;entrée ; le jeu de caractères trouvé et la confiance du détecteur sont indiqués sur la sortie d&apos;erreur standard.</translation>
    </message>
    <message>
        <source>[file]</source>
        <translation>[fichier]</translation>
    </message>
    <message>
        <source>The charset of the input, or &quot;auto&quot; to detect it (default).</source>
        <translation>Le jeu de caractères de l&apos;entrée, ou « auto » pour le détecter (par défaut).</translation>
    </message>
    <message>
        <source>The charset to write (default UTF-8).</source>
        <translation>Le jeu de caractères à écrire (UTF-8 par défaut).</translation>
    </message>
    <message>
        <source>number</source>
        <translation>nombre</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;; give one file at most</source>
        <translation>argument inattendu « %1 » ; indiquez un fichier au plus</translation>
    </message>
    <message>
        <source>invalid confidence &apos;%1&apos;; give a number from 0 to 1</source>
        <translation>confiance non valide « %1 » ; indiquez un nombre de 0 à 1</translation>
    </message>
    <message>
        <source>--min-confidence only applies to --from auto</source>
        <translation>--min-confidence ne s&apos;applique qu&apos;avec --from auto</translation>
    </message>
    <message>
        <source>detected %1 (confidence %2)</source>
        <translation>détecté : %1 (confiance %2)</translation>
    </message>
    <message>
        <source>no codec reads the detected charset %1</source>
        <translation>aucun codec ne lit le jeu de caractères détecté %1</translation>
    </message>
    <message>
        <source>the input ends inside a character; it was replaced</source>
        <translation>l&apos;entrée se termine au milieu d&apos;un caractère ; il a été remplacé</translation>
    </message>
    <message>
        <source>the input holds bytes that are not valid %1; they were replaced</source>
        <translation>l&apos;entrée contient des octets qui ne sont pas du %1 valide ; ils ont été remplacés</translation>
    </message>
    <message>
        <source>%1 cannot represent some of the characters; they were replaced</source>
        <translation>%1 ne peut pas représenter certains caractères ; ils ont été remplacés</translation>
    </message>
    <message>
        <source>convert text from one charset to another, detecting it if need be</source>
        <translation>convertir un texte d&apos;un jeu de caractères vers un autre, en le détectant au besoin</translation>
    </message>
    <message>
        <source>decode the RFC 2231 parameters of MIME header values</source>
        <translation>décoder les paramètres RFC 2231 des valeurs d&apos;en-têtes MIME</translation>
    </message>
    <message>
        <source>Decodes the parameters (RFC 2231 pieces, charsets and percent escapes included) of MIME header values such as a Content-Disposition value, given as arguments or, without arguments, one per line on standard input. Each parameter is printed as its name, charset, language, the problems found (&quot;-&quot; for none) and its value, separated by tabs.</source>
        <translation>Décode les paramètres (morceaux RFC 2231, jeux de caractères et échappements en pour-cent compris) de valeurs d&apos;en-têtes MIME telles qu&apos;une valeur Content-Disposition, données en arguments ou, sans arguments, une par ligne sur l&apos;entrée standard. Chaque paramètre est affiché sous la forme de son nom, son jeu de caractères, sa langue, les problèmes trouvés (&quot;-&quot; pour aucun) et sa valeur, séparés par des tabulations.</translation>
    </message>
    <message>
        <source>Write encoded words of at most 75 characters, each word encoded on its own, and fold the value into lines of at most 78 characters.</source>
        <translation>Écrire des mots encodés d&apos;au plus 75 caractères, chaque mot encodé séparément, et replier la valeur en lignes d&apos;au plus 78 caractères.</translation>
    </message>
    <message>
        <source>With --fold: the length of what precedes the value on its first line, such as 9 for &quot;Subject: &quot; (default 0).</source>
        <translation>Avec --fold : la longueur de ce qui précède la valeur sur sa première ligne, par exemple 9 pour &quot;Subject: &quot; (0 par défaut).</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <source>invalid offset &apos;%1&apos;</source>
        <translation>décalage &apos;%1&apos; invalide</translation>
    </message>
    <message>
        <source>--offset needs --fold</source>
        <translation>--offset nécessite --fold</translation>
    </message>
    <message>
        <source>List the names of the codecs this command can use and exit.</source>
        <translation>Lister les noms des codecs que cette commande peut utiliser et quitter.</translation>
    </message>
    <message>
        <source>Control characters in the output are escaped as &apos;zanth --help&apos; describes.</source>
        <translation>Les caractères de contrôle de la sortie sont échappés comme le décrit « zanth --help ».</translation>
    </message>
    <message>
        <source>Text printed as lines or tab-separated fields has its control characters escaped: NUL, TAB, LF and CR as \0, \t, \n and \r, other controls as \xHH (\u00HH from U+0080 to U+009F), and a backslash as \\. What convert, encode and decode write is data and is never escaped; --json output uses JSON&apos;s escapes.</source>
        <translation>Dans le texte affiché en lignes ou en champs séparés par des tabulations, les caractères de contrôle sont échappés : NUL, TAB, LF et CR en \0, \t, \n et \r, les autres caractères de contrôle en \xHH (\u00HH de U+0080 à U+009F), et une barre oblique inverse en \\. Ce qu&apos;écrivent convert, encode et decode est une donnée qui n&apos;est jamais échappée ; la sortie --json utilise les échappements de JSON.</translation>
    </message>
    <message>
        <source>-o FILE writes to a temporary file .FILE.zanth-XXXXXX beside FILE, which replaces FILE once everything was written and is removed on failure or interruption. Only a tool killed outright (SIGKILL, a crash, a power cut) can leave one behind; it may be deleted.</source>
        <translation>-o FICHIER écrit dans un fichier temporaire .FICHIER.zanth-XXXXXX à côté de FICHIER, qui remplace FICHIER une fois tout écrit et qui est supprimé en cas d&apos;échec ou d&apos;interruption. Seul un outil tué brutalement (SIGKILL, plantage, coupure de courant) peut en laisser un derrière lui ; on peut le supprimer.</translation>
    </message>
    <message>
        <source>Exit status: 0 on success, 1 if the job failed, 2 for a usage error.</source>
        <translation>Code de sortie : 0 en cas de succès, 1 si la tâche a échoué, 2 pour une erreur d&apos;utilisation.</translation>
    </message>
    <message>
        <source>Write to this file instead of standard output. It only appears, or replaces the file of that name, when the whole input was processed; until then the output goes to a temporary file .FILE.zanth-XXXXXX beside it.</source>
        <translation>Écrire dans ce fichier au lieu de la sortie standard. Il n&apos;apparaît, ou ne remplace le fichier de ce nom, qu&apos;une fois toute l&apos;entrée traitée ; jusque-là, la sortie va dans un fichier temporaire .FICHIER.zanth-XXXXXX à côté.</translation>
    </message>
    <message>
        <source>not converting: the input holds NUL bytes, which text in %1 does not; name its charset with --from</source>
        <translation>pas de conversion : l&apos;entrée contient des octets NUL, ce que ne contient pas un texte en %1 ; indiquez son jeu de caractères avec --from</translation>
    </message>
    <message>
        <source>not converting: the detector cannot tell the charset; name it with --from, or give --min-confidence 0 to convert anyway</source>
        <translation>pas de conversion : le détecteur ne peut pas déterminer le jeu de caractères ; indiquez-le avec --from, ou donnez --min-confidence 0 pour convertir quand même</translation>
    </message>
    <message>
        <source>not converting: the confidence is below %1; name the charset with --from</source>
        <translation>pas de conversion : la confiance est inférieure à %1 ; indiquez le jeu de caractères avec --from</translation>
    </message>
    <message>
        <source>Refuse to convert, writing nothing, when the detector is less sure than this (0 to 1). Without it, only the detector&apos;s answer for input it cannot tell (confidence 0.20) is refused; 0 converts whatever was detected. Input holding NUL bytes counts as confidence 0 unless it was detected as UTF-16 or UTF-32.</source>
        <translation>Refuser de convertir, sans rien écrire, quand le détecteur est moins sûr que cette valeur (de 0 à 1). Sans cette option, seule la réponse du détecteur pour une entrée qu&apos;il ne peut pas déterminer (confiance 0.20) est refusée ; 0 convertit quoi qu&apos;il ait détecté. Une entrée contenant des octets NUL compte comme une confiance de 0, sauf si elle a été détectée comme UTF-16 ou UTF-32.</translation>
    </message>
    <message>
        <source>--declared only applies to --from auto</source>
        <translation>--declared ne s&apos;applique qu&apos;avec --from auto</translation>
    </message>
    <message>
        <source>using the declared charset %1</source>
        <translation>utilisation du jeu de caractères déclaré %1</translation>
    </message>
    <message>
        <source>overriding the declared charset %1: the bytes are not valid in it or read better in another</source>
        <translation>le jeu de caractères déclaré %1 est écarté : les octets n&apos;y sont pas valides ou se lisent mieux dans un autre</translation>
    </message>
    <message>
        <source>List the charset names the detector can answer (for the family of --type) and exit.</source>
        <translation>Lister les noms de jeux de caractères que la détection peut répondre (pour la famille de --type) et quitter.</translation>
    </message>
    <message>
        <source>%1: %2 (declared; detector&apos;s confidence %3)</source>
        <translation>%1 : %2 (déclaré ; confiance de la détection %3)</translation>
    </message>
    <message>
        <source>The charset the text says it is in (a MIME charset parameter, say). It is the answer unless the bytes are not valid in it or the detector is sure of another; an unknown name is ignored with a warning.</source>
        <translation>Le jeu de caractères dans lequel le texte se dit écrit (un paramètre MIME charset, par exemple). Il est la réponse, sauf si les octets n&apos;y sont pas valides ou si la détection est sûre d&apos;un autre ; un nom inconnu est ignoré avec un avertissement.</translation>
    </message>
    <message>
        <source>warning: ignoring the unknown declared charset &apos;%1&apos;; the detector decides</source>
        <translation>avertissement : le jeu de caractères déclaré inconnu « %1 » est ignoré ; la détection décide</translation>
    </message>
</context>
</TS>
