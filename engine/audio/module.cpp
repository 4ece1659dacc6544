// module audio
