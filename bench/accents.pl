# accents.pl ENCODING LIMIT FILE: writes the lines of FILE with some letters
# turned into non-ASCII ones (two- and three-byte UTF-8 sequences), encoded in
# ENCODING (UTF-8 or UTF-16LE) after its byte-order mark, whole lines only,
# until at least LIMIT bytes are written.
use strict;
use warnings;
use Encode qw(decode encode FB_DEFAULT);
my ($encoding, $limit, $file) = @ARGV;
my %marks = ('UTF-8' => "\xEF\xBB\xBF", 'UTF-16LE' => "\xFF\xFE");
die "unknown encoding $encoding\n" unless exists $marks{$encoding};
open(my $in, '<:raw', $file) or die "$file: $!\n";
binmode STDOUT;
print $marks{$encoding};
my $written = length $marks{$encoding};
while ($written < $limit) {
    my $line = <$in>;
    last unless defined $line;
    # The sources hold a few bytes that are not UTF-8; they become U+FFFD,
    # so the file is valid in its encoding.
    my $text = decode('UTF-8', $line, FB_DEFAULT);
    $text =~ tr/eo/\x{E9}\x{F6}/;
    $text =~ s/->/\x{2192}/g;
    my $bytes = encode($encoding, $text);
    print $bytes;
    $written += length $bytes;
}
