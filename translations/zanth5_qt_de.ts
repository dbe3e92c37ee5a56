<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>QObject</name>
    <message>
        <source>The email address you entered is valid.</source>
        <translation>Die eingegebene E-Mail-Adresse ist gültig.</translation>
    </message>
    <message>
        <source>You have to enter something in the email address field.</source>
        <translation>Sie müssen etwas in das Feld für die E-Mail-Adresse eingeben.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it ended unexpectedly.
This probably means you have used an escaping type character like a &apos;\&apos; as the last character in your email address.</source>
        <translation>Die eingegebene E-Mail-Adresse ist ungültig, weil sie unerwartet endet.
Vermutlich haben Sie ein Maskierungszeichen wie „\“ als letztes Zeichen der E-Mail-Adresse verwendet.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it contains unclosed comments/brackets.</source>
        <translation>Die eingegebene E-Mail-Adresse ist ungültig, weil sie nicht geschlossene Kommentare oder Klammern enthält.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it does not contain a domain part.</source>
        <translation>Die eingegebene E-Mail-Adresse ist ungültig, weil sie keinen Domain-Teil enthält.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it contains an unclosed angle bracket.</source>
        <translation>Die eingegebene E-Mail-Adresse ist ungültig, weil sie eine nicht geschlossene spitze Klammer enthält.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it contains too many closing angle brackets.</source>
        <translation>Die eingegebene E-Mail-Adresse ist ungültig, weil sie zu viele schließende spitze Klammern enthält.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it contains more than one @.
You will not create valid messages if you do not change your address.</source>
        <translation>Die eingegebene E-Mail-Adresse ist ungültig, weil sie mehr als ein @ enthält.
Ohne eine Änderung der Adresse können Sie keine gültigen Nachrichten erstellen.</translation>
    </message>
    <message>
        <source>The email address you have entered is not valid because it contains an unexpected comma.</source>
        <translation>Die eingegebene E-Mail-Adresse ist ungültig, weil sie ein unerwartetes Komma enthält.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it does not contain a @.
You will not create valid messages if you do not change your address.</source>
        <translation>Die eingegebene E-Mail-Adresse ist ungültig, weil sie kein @ enthält.
Ohne eine Änderung der Adresse können Sie keine gültigen Nachrichten erstellen.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it does not contain a local part.</source>
        <translation>Die eingegebene E-Mail-Adresse ist ungültig, weil sie keinen lokalen Teil enthält.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it contains quoted text which does not end.</source>
        <translation>Die eingegebene E-Mail-Adresse ist ungültig, weil sie einen Text in Anführungszeichen enthält, der nicht endet.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it does not seem to contain an actual email address, i.e. something of the form joe.user@example.org.</source>
        <translation>Die eingegebene E-Mail-Adresse ist ungültig, weil sie anscheinend keine echte E-Mail-Adresse enthält, also etwas in der Form joe.user@example.org.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it contains an illegal character.</source>
        <translation>Die eingegebene E-Mail-Adresse ist ungültig, weil sie ein unzulässiges Zeichen enthält.</translation>
    </message>
    <message>
        <source>The email address you have entered is not valid because it contains an invalid display name.</source>
        <translation>Die eingegebene E-Mail-Adresse ist ungültig, weil sie einen ungültigen Anzeigenamen enthält.</translation>
    </message>
    <message>
        <source>The email address you entered is not valid because it does not contain a &apos;.&apos;.
You will not create valid messages if you do not change your address.</source>
        <translation>Die eingegebene E-Mail-Adresse ist ungültig, weil sie keinen Punkt („.“) enthält.
Ohne eine Änderung der Adresse können Sie keine gültigen Nachrichten erstellen.</translation>
    </message>
    <message>
        <source>Unknown problem with email address</source>
        <translation>Unbekanntes Problem mit der E-Mail-Adresse</translation>
    </message>
    <message>
        <source>The email address you entered is not valid.
It does not seem to contain an actual email address, i.e. something of the form joe.user@example.org.</source>
        <translation>Die eingegebene E-Mail-Adresse ist ungültig.
Sie scheint keine echte E-Mail-Adresse zu enthalten, also etwas in der Form joe.user@example.org.</translation>
    </message>
</context>
<context>
    <name>VelCharsets</name>
    <message>
        <source>Western European</source>
        <comment>@item Text character set</comment>
        <translation>Westeuropäisch</translation>
    </message>
    <message>
        <source>Central European</source>
        <comment>@item Text character set</comment>
        <translation>Mitteleuropäisch</translation>
    </message>
    <message>
        <source>Baltic</source>
        <comment>@item Text character set</comment>
        <translation>Baltisch</translation>
    </message>
    <message>
        <source>South-Eastern Europe</source>
        <comment>@item Text character set</comment>
        <translation>Südosteuropäisch</translation>
    </message>
    <message>
        <source>Turkish</source>
        <comment>@item Text character set</comment>
        <translation>Türkisch</translation>
    </message>
    <message>
        <source>Cyrillic</source>
        <comment>@item Text character set</comment>
        <translation>Kyrillisch</translation>
    </message>
    <message>
        <source>Chinese Traditional</source>
        <comment>@item Text character set</comment>
        <translation>Traditionelles Chinesisch</translation>
    </message>
    <message>
        <source>Chinese Simplified</source>
        <comment>@item Text character set</comment>
        <translation>Vereinfachtes Chinesisch</translation>
    </message>
    <message>
        <source>Korean</source>
        <comment>@item Text character set</comment>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <comment>@item Text character set</comment>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Greek</source>
        <comment>@item Text character set</comment>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>Arabic</source>
        <comment>@item Text character set</comment>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <comment>@item Text character set</comment>
        <translation>Hebräisch</translation>
    </message>
    <message>
        <source>Thai</source>
        <comment>@item Text character set</comment>
        <translation>Thailändisch</translation>
    </message>
    <message>
        <source>Unicode</source>
        <comment>@item Text character set</comment>
        <translation>Unicode</translation>
    </message>
    <message>
        <source>Other</source>
        <comment>@item Text character set</comment>
        <translation>Andere</translation>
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
        <translation>Andere Kodierung (%1)</translation>
    </message>
    <message>
        <source>Disabled</source>
        <comment>@item Text character set</comment>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Universal</source>
        <comment>@item Text character set</comment>
        <translation>Universell</translation>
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
        <translation>Verarbeitet E-Mail-Adressen, die als Argumente oder, ohne Argumente, zeilenweise auf der Standardeingabe angegeben werden.
  split      jede Adresse einer Adressliste in eine eigene Zeile schreiben
  validate   für jede Adressliste ausgeben, ob sie gültig ist; Exit-Status 1, wenn eine ungültig ist
  normalize  Adresslisten in eine einheitliche Form mit Unicode-Domains umschreiben
  to-idn     die Domain jeder Adresse in ihre ASCII-Form (IDNA) umwandeln
  from-idn   die Domain jeder Adresse in ihre Unicode-Form umwandeln</translation>
    </message>
    <message>
        <source>split|validate|normalize|to-idn|from-idn [address...]</source>
        <translation>split|validate|normalize|to-idn|from-idn [Adresse...]</translation>
    </message>
    <message>
        <source>normalize: write domains in their ASCII form and leave encoded words in names as they are.</source>
        <translation>normalize: Domains in ASCII-Form schreiben und kodierte Wörter in Namen unverändert lassen.</translation>
    </message>
    <message>
        <source>missing action (split, validate, normalize, to-idn or from-idn)</source>
        <translation>Aktion fehlt (split, validate, normalize, to-idn oder from-idn)</translation>
    </message>
    <message>
        <source>cannot convert the domain of &apos;%1&apos;</source>
        <translation>Die Domain von „%1“ kann nicht umgewandelt werden</translation>
    </message>
    <message>
        <source>unknown action &apos;%1&apos;</source>
        <translation>unbekannte Aktion „%1“</translation>
    </message>
    <message>
        <source>cannot write the output: %1</source>
        <translation>Die Ausgabe kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Lists the encodings the library describes, grouped by script.</source>
        <translation>Listet die Kodierungen, die die Bibliothek beschreibt, nach Schrift gruppiert auf.</translation>
    </message>
    <message>
        <source>Only the encoding names, sorted, one per line.</source>
        <translation>Nur die Namen der Kodierungen, sortiert, einer pro Zeile.</translation>
    </message>
    <message>
        <source>Print the description of each encoding name given as an argument.</source>
        <translation>Die Beschreibung jedes als Argument angegebenen Kodierungsnamens ausgeben.</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument „%1“</translation>
    </message>
    <message>
        <source>Resolves HTML character references such as &amp;eacute; and &amp;#233; in text given as arguments or, without arguments, in each line of standard input.</source>
        <translation>Löst HTML-Zeichenreferenzen wie &amp;eacute; und &amp;#233; in Text auf, der als Argumente oder, ohne Argumente, zeilenweise auf der Standardeingabe angegeben wird.</translation>
    </message>
    <message>
        <source>[text...]</source>
        <translation>[Text...]</translation>
    </message>
    <message>
        <source>Encodes standard input with a transfer codec and writes the result to standard output.</source>
        <translation>Kodiert die Standardeingabe mit einem Transfer-Codec und schreibt das Ergebnis auf die Standardausgabe.</translation>
    </message>
    <message>
        <source>Decodes standard input with a transfer codec and writes the result to standard output.</source>
        <translation>Dekodiert die Standardeingabe mit einem Transfer-Codec und schreibt das Ergebnis auf die Standardausgabe.</translation>
    </message>
    <message>
        <source>The transfer codec: %1.</source>
        <translation>Der Transfer-Codec: %1.</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Write line breaks as CR LF instead of LF.</source>
        <translation>Zeilenumbrüche als CR LF statt LF schreiben.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;; input is read from standard input</source>
        <translation>unerwartetes Argument „%1“; die Eingabe wird von der Standardeingabe gelesen</translation>
    </message>
    <message>
        <source>missing --codec</source>
        <translation>--codec fehlt</translation>
    </message>
    <message>
        <source>unknown codec &apos;%1&apos; (known: %2)</source>
        <translation>unbekannter Codec „%1“ (bekannt: %2)</translation>
    </message>
    <message>
        <source>the codec &apos;%1&apos; cannot encode</source>
        <translation>Der Codec „%1“ kann nicht kodieren</translation>
    </message>
    <message>
        <source>the codec &apos;%1&apos; cannot decode</source>
        <translation>Der Codec „%1“ kann nicht dekodieren</translation>
    </message>
    <message>
        <source>cannot read standard input: %1</source>
        <translation>Die Standardeingabe kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>cannot write &apos;%1&apos;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the codec &apos;%1&apos; stopped making progress</source>
        <translation>Der Codec „%1“ kommt nicht mehr voran</translation>
    </message>
    <message>
        <source>Detects the encoding of each file, or of standard input without files (or for &quot;-&quot;), and prints it with the detector&apos;s confidence from 0 to 1.</source>
        <translation>Erkennt die Kodierung jeder Datei oder, ohne Dateien (oder für „-“), der Standardeingabe und gibt sie mit der Sicherheit der Erkennung von 0 bis 1 aus.</translation>
    </message>
    <message>
        <source>[file...]</source>
        <translation>[Datei...]</translation>
    </message>
    <message>
        <source>Only consider the encodings of this family (default Universal).</source>
        <translation>Nur die Kodierungen dieser Familie berücksichtigen (Vorgabe: Universal).</translation>
    </message>
    <message>
        <source>family</source>
        <translation>Familie</translation>
    </message>
    <message>
        <source>Print the results as a JSON array.</source>
        <translation>Die Ergebnisse als JSON-Array ausgeben.</translation>
    </message>
    <message>
        <source>List the family names and exit.</source>
        <translation>Die Namen der Familien auflisten und beenden.</translation>
    </message>
    <message>
        <source>unknown encoding family &apos;%1&apos;; choose one of: %2</source>
        <translation>unbekannte Kodierungsfamilie „%1“; möglich sind: %2</translation>
    </message>
    <message>
        <source>cannot open &apos;%1&apos;: %2</source>
        <translation>„%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>cannot read &apos;%1&apos;: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1: %2 (confidence %3)</source>
        <translation>%1: %2 (Sicherheit %3)</translation>
    </message>
    <message>
        <source>Decodes the RFC 2047 encoded words of header values given as arguments or, without arguments, one per line on standard input. Each result is printed as the charset used (&quot;-&quot; for none), a tab and the decoded text.</source>
        <translation>Dekodiert die RFC-2047-kodierten Wörter von Kopfzeilenwerten, die als Argumente oder, ohne Argumente, zeilenweise auf der Standardeingabe angegeben werden. Jedes Ergebnis wird als verwendeter Zeichensatz („-“ für keinen), Tabulator und dekodierter Text ausgegeben.</translation>
    </message>
    <message>
        <source>[value...]</source>
        <translation>[Wert...]</translation>
    </message>
    <message>
        <source>The charset of encoded words that name none or an unknown one.</source>
        <translation>Der Zeichensatz für kodierte Wörter, die keinen oder einen unbekannten nennen.</translation>
    </message>
    <message>
        <source>charset</source>
        <translation>Zeichensatz</translation>
    </message>
    <message>
        <source>Decode every word with --charset, whatever charset it names.</source>
        <translation>Jedes Wort mit --charset dekodieren, welchen Zeichensatz es auch nennt.</translation>
    </message>
    <message>
        <source>unknown charset &apos;%1&apos;</source>
        <translation>unbekannter Zeichensatz „%1“</translation>
    </message>
    <message>
        <source>--force-charset needs --charset</source>
        <translation>--force-charset braucht --charset</translation>
    </message>
    <message>
        <source>Encodes header values given as arguments or, without arguments, one per line on standard input, putting the parts that need it into an RFC 2047 encoded word.</source>
        <translation>Kodiert Kopfzeilenwerte, die als Argumente oder, ohne Argumente, zeilenweise auf der Standardeingabe angegeben werden, und setzt die Teile, die es brauchen, in ein RFC-2047-kodiertes Wort.</translation>
    </message>
    <message>
        <source>The charset to encode in (default UTF-8); text it cannot hold is encoded in UTF-8.</source>
        <translation>Der Zeichensatz der Kodierung (Vorgabe UTF-8); Text, den er nicht fassen kann, wird in UTF-8 kodiert.</translation>
    </message>
    <message>
        <source>detect the encoding of files or standard input</source>
        <translation>die Kodierung von Dateien oder der Standardeingabe erkennen</translation>
    </message>
    <message>
        <source>decode RFC 2047 encoded words in header values</source>
        <translation>RFC-2047-kodierte Wörter in Kopfzeilenwerten dekodieren</translation>
    </message>
    <message>
        <source>encode header values as RFC 2047 encoded words</source>
        <translation>Kopfzeilenwerte als RFC-2047-kodierte Wörter kodieren</translation>
    </message>
    <message>
        <source>encode standard input with a transfer codec</source>
        <translation>die Standardeingabe mit einem Transfer-Codec kodieren</translation>
    </message>
    <message>
        <source>decode standard input with a transfer codec</source>
        <translation>die Standardeingabe mit einem Transfer-Codec dekodieren</translation>
    </message>
    <message>
        <source>split, validate, normalize and convert e-mail addresses</source>
        <translation>E-Mail-Adressen aufteilen, prüfen, normalisieren und umwandeln</translation>
    </message>
    <message>
        <source>list the known encodings by script</source>
        <translation>die bekannten Kodierungen nach Schrift auflisten</translation>
    </message>
    <message>
        <source>resolve HTML character references in text</source>
        <translation>HTML-Zeichenreferenzen in Text auflösen</translation>
    </message>
    <message>
        <source>Usage: zanth COMMAND [options] [arguments]</source>
        <translation>Aufruf: zanth BEFEHL [Optionen] [Argumente]</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Befehle:</translation>
    </message>
    <message>
        <source>Run &apos;zanth COMMAND --help&apos; for the options of a command.</source>
        <translation>„zanth BEFEHL --help“ zeigt die Optionen eines Befehls.</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>unbekannter Befehl „%1“</translation>
    </message>
    <message>
        <source>Try &apos;zanth --help&apos; for more information.</source>
        <translation>„zanth --help“ liefert weitere Informationen.</translation>
    </message>
    <message>
        <source>Usage: zanth %1 [options] %2</source>
        <translation>Aufruf: zanth %1 [Optionen] %2</translation>
    </message>
    <message>
        <source>Try &apos;zanth %1 --help&apos; for more information.</source>
        <translation>„zanth %1 --help“ liefert weitere Informationen.</translation>
    </message>
    <message>
        <source>line %1 of standard input is longer than %2 MiB</source>
        <translation>Zeile %1 der Standardeingabe ist länger als %2 MiB</translation>
    </message>
    <message>
        <source>standard output is closed</source>
        <translation>die Standardausgabe ist geschlossen</translation>
    </message>
    <message>
        <source>standard input is closed</source>
        <translation>die Standardeingabe ist geschlossen</translation>
    </message>
    <message>
        <source>Converts a file, or standard input without one (or for &quot;-&quot;), from one charset to another. With --from auto the charset is detected on the first 64 KiB of the input; the charset found and the detector&apos;s confidence are reported on standard error.</source>
        <translation>Wandelt eine Datei oder, ohne Datei (oder für „-“), die Standardeingabe von einem Zeichensatz in einen anderen um. Mit --from auto wird der Zeichensatz an den ersten 64 KiB der Eingabe erkannt; der gefundene Zeichensatz und die Sicherheit der Erkennung werden auf der Standardfehlerausgabe gemeldet.</translation>
    </message>
    <message>
        <source>[file]</source>
        <translation>[Datei]</translation>
    </message>
    <message>
        <source>The charset of the input, or &quot;auto&quot; to detect it (default).</source>
        <translation>Der Zeichensatz der Eingabe oder „auto“, um ihn zu erkennen (Vorgabe).</translation>
    </message>
    <message>
        <source>The charset to write (default UTF-8).</source>
        <translation>Der Zeichensatz der Ausgabe (Vorgabe UTF-8).</translation>
    </message>
    <message>
        <source>number</source>
        <translation>Zahl</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;; give one file at most</source>
        <translation>unerwartetes Argument „%1“; höchstens eine Datei angeben</translation>
    </message>
    <message>
        <source>invalid confidence &apos;%1&apos;; give a number from 0 to 1</source>
        <translation>ungültige Sicherheit „%1“; eine Zahl von 0 bis 1 angeben</translation>
    </message>
    <message>
        <source>--min-confidence only applies to --from auto</source>
        <translation>--min-confidence gilt nur für --from auto</translation>
    </message>
    <message>
        <source>detected %1 (confidence %2)</source>
        <translation>erkannt: %1 (Sicherheit %2)</translation>
    </message>
    <message>
        <source>no codec reads the detected charset %1</source>
        <translation>kein Codec liest den erkannten Zeichensatz %1</translation>
    </message>
    <message>
        <source>the input ends inside a character; it was replaced</source>
        <translation>die Eingabe endet mitten in einem Zeichen; es wurde ersetzt</translation>
    </message>
    <message>
        <source>the input holds bytes that are not valid %1; they were replaced</source>
        <translation>die Eingabe enthält Bytes, die kein gültiges %1 sind; sie wurden ersetzt</translation>
    </message>
    <message>
        <source>%1 cannot represent some of the characters; they were replaced</source>
        <translation>%1 kann einige der Zeichen nicht darstellen; sie wurden ersetzt</translation>
    </message>
    <message>
        <source>convert text from one charset to another, detecting it if need be</source>
        <translation>Text von einem Zeichensatz in einen anderen umwandeln, ihn bei Bedarf erkennen</translation>
    </message>
    <message>
        <source>decode the RFC 2231 parameters of MIME header values</source>
        <translation>die RFC-2231-Parameter von MIME-Kopfzeilenwerten dekodieren</translation>
    </message>
    <message>
        <source>Decodes the parameters (RFC 2231 pieces, charsets and percent escapes included) of MIME header values such as a Content-Disposition value, given as arguments or, without arguments, one per line on standard input. Each parameter is printed as its name, charset, language, the problems found (&quot;-&quot; for none) and its value, separated by tabs.</source>
        <translation>Dekodiert die Parameter (samt RFC-2231-Teilen, Zeichensätzen und Prozent-Maskierungen) von MIME-Kopfzeilenwerten wie einem Content-Disposition-Wert, die als Argumente oder, ohne Argumente, zeilenweise auf der Standardeingabe übergeben werden. Jeder Parameter wird als Name, Zeichensatz, Sprache, gefundene Probleme (&quot;-&quot; für keine) und Wert ausgegeben, getrennt durch Tabulatoren.</translation>
    </message>
    <message>
        <source>Write encoded words of at most 75 characters, each word encoded on its own, and fold the value into lines of at most 78 characters.</source>
        <translation>Kodierte Wörter von höchstens 75 Zeichen schreiben, jedes Wort für sich kodiert, und den Wert in Zeilen von höchstens 78 Zeichen umbrechen.</translation>
    </message>
    <message>
        <source>With --fold: the length of what precedes the value on its first line, such as 9 for &quot;Subject: &quot; (default 0).</source>
        <translation>Mit --fold: die Länge dessen, was dem Wert in seiner ersten Zeile vorausgeht, etwa 9 für &quot;Subject: &quot; (Vorgabe 0).</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <source>invalid offset &apos;%1&apos;</source>
        <translation>ungültiger Versatz &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--offset needs --fold</source>
        <translation>--offset erfordert --fold</translation>
    </message>
    <message>
        <source>List the names of the codecs this command can use and exit.</source>
        <translation>Die Namen der Codecs auflisten, die dieser Befehl verwenden kann, und beenden.</translation>
    </message>
    <message>
        <source>Control characters in the output are escaped as &apos;zanth --help&apos; describes.</source>
        <translation>Steuerzeichen in der Ausgabe werden maskiert, wie „zanth --help“ beschreibt.</translation>
    </message>
    <message>
        <source>Text printed as lines or tab-separated fields has its control characters escaped: NUL, TAB, LF and CR as \0, \t, \n and \r, other controls as \xHH (\u00HH from U+0080 to U+009F), and a backslash as \\. What convert, encode and decode write is data and is never escaped; --json output uses JSON&apos;s escapes.</source>
        <translation>In Text, der als Zeilen oder durch Tabulatoren getrennte Felder ausgegeben wird, werden Steuerzeichen maskiert: NUL, TAB, LF und CR als \0, \t, \n und \r, andere Steuerzeichen als \xHH (\u00HH von U+0080 bis U+009F) und ein Backslash als \\. Was convert, encode und decode schreiben, sind Daten, die nie maskiert werden; die Ausgabe von --json verwendet die Maskierungen von JSON.</translation>
    </message>
    <message>
        <source>-o FILE writes to a temporary file .FILE.zanth-XXXXXX beside FILE, which replaces FILE once everything was written and is removed on failure or interruption. Only a tool killed outright (SIGKILL, a crash, a power cut) can leave one behind; it may be deleted.</source>
        <translation>-o DATEI schreibt in eine temporäre Datei .DATEI.zanth-XXXXXX neben DATEI, die DATEI ersetzt, sobald alles geschrieben ist, und bei einem Fehler oder Abbruch entfernt wird. Nur ein Programm, das hart beendet wird (SIGKILL, Absturz, Stromausfall), kann eine zurücklassen; sie darf gelöscht werden.</translation>
    </message>
    <message>
        <source>Exit status: 0 on success, 1 if the job failed, 2 for a usage error.</source>
        <translation>Rückgabewert: 0 bei Erfolg, 1 wenn die Aufgabe fehlschlug, 2 bei falschem Aufruf.</translation>
    </message>
    <message>
        <source>Write to this file instead of standard output. It only appears, or replaces the file of that name, when the whole input was processed; until then the output goes to a temporary file .FILE.zanth-XXXXXX beside it.</source>
        <translation>In diese Datei statt auf die Standardausgabe schreiben. Sie entsteht oder ersetzt die gleichnamige Datei erst, wenn die ganze Eingabe verarbeitet wurde; bis dahin geht die Ausgabe in eine temporäre Datei .DATEI.zanth-XXXXXX daneben.</translation>
    </message>
    <message>
        <source>not converting: the input holds NUL bytes, which text in %1 does not; name its charset with --from</source>
        <translation>keine Umwandlung: die Eingabe enthält NUL-Bytes, die ein Text in %1 nicht enthält; geben Sie ihren Zeichensatz mit --from an</translation>
    </message>
    <message>
        <source>not converting: the detector cannot tell the charset; name it with --from, or give --min-confidence 0 to convert anyway</source>
        <translation>keine Umwandlung: die Erkennung kann den Zeichensatz nicht bestimmen; geben Sie ihn mit --from an oder wandeln Sie mit --min-confidence 0 trotzdem um</translation>
    </message>
    <message>
        <source>not converting: the confidence is below %1; name the charset with --from</source>
        <translation>keine Umwandlung: die Sicherheit liegt unter %1; geben Sie den Zeichensatz mit --from an</translation>
    </message>
    <message>
        <source>Refuse to convert, writing nothing, when the detector is less sure than this (0 to 1). Without it, only the detector&apos;s answer for input it cannot tell (confidence 0.20) is refused; 0 converts whatever was detected. Input holding NUL bytes counts as confidence 0 unless it was detected as UTF-16 or UTF-32.</source>
        <translation>Nicht umwandeln und nichts schreiben, wenn die Erkennung weniger sicher ist als dieser Wert (0 bis 1). Ohne diese Option wird nur die Antwort der Erkennung für Eingaben abgelehnt, die sie nicht bestimmen kann (Sicherheit 0.20); 0 wandelt um, was auch immer erkannt wurde. Eine Eingabe mit NUL-Bytes zählt als Sicherheit 0, außer sie wurde als UTF-16 oder UTF-32 erkannt.</translation>
    </message>
    <message>
        <source>--declared only applies to --from auto</source>
        <translation>--declared gilt nur für --from auto</translation>
    </message>
    <message>
        <source>using the declared charset %1</source>
        <translation>der angegebene Zeichensatz %1 wird verwendet</translation>
    </message>
    <message>
        <source>overriding the declared charset %1: the bytes are not valid in it or read better in another</source>
        <translation>der angegebene Zeichensatz %1 wird übergangen: die Bytes sind darin nicht gültig oder lesen sich in einem anderen besser</translation>
    </message>
    <message>
        <source>List the charset names the detector can answer (for the family of --type) and exit.</source>
        <translation>Die Zeichensatznamen auflisten, die die Erkennung antworten kann (für die Familie von --type), und beenden.</translation>
    </message>
    <message>
        <source>%1: %2 (declared; detector&apos;s confidence %3)</source>
        <translation>%1: %2 (angegeben; Sicherheit der Erkennung %3)</translation>
    </message>
    <message>
        <source>The charset the text says it is in (a MIME charset parameter, say). It is the answer unless the bytes are not valid in it or the detector is sure of another; an unknown name is ignored with a warning.</source>
        <translation>Der Zeichensatz, in dem der Text nach eigener Angabe steht (etwa ein MIME-Parameter charset). Er ist die Antwort, außer die Bytes sind darin nicht gültig oder die Erkennung ist sich eines anderen sicher; ein unbekannter Name wird mit einer Warnung übergangen.</translation>
    </message>
    <message>
        <source>warning: ignoring the unknown declared charset &apos;%1&apos;; the detector decides</source>
        <translation>Warnung: der unbekannte angegebene Zeichensatz „%1“ wird übergangen; die Erkennung entscheidet</translation>
    </message>
</context>
</TS>
