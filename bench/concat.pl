# concat.pl ROOT LIMIT < NUL-separated relative paths: writes the files one
# after the other, over and over, until exactly LIMIT bytes. Files holding a
# NUL byte are left out: the engine skips such text, so one would hide the
# rest of the big file from it.
use strict;
use warnings;
my ($root, $limit) = @ARGV;
local $/ = "\0";
my @files = map { chomp; $_ } <STDIN>;
die "no files\n" unless @files;
binmode STDOUT;
my $written = 0;
my $usable = 0;
while ($written < $limit) {
    for my $name (@files) {
        open(my $in, '<:raw', "$root/$name") or die "$name: $!\n";
        local $/;
        my $data = <$in> // '';
        close $in;
        next if index($data, "\0") >= 0;
        $usable++;
        $data = substr($data, 0, $limit - $written) if $written + length($data) > $limit;
        print $data;
        $written += length($data);
        last if $written >= $limit;
    }
    die "no file without NUL bytes\n" unless $usable;
}
